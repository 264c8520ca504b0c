#include "windows/MainWindow.h"

#include "base/DesignColours.h"
#include "base/Notices.h"
#include "base/Version.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/Modality.h"
#include "platform/gui/Palette.h"
#include "platform/gui/Pictures.h"
#include "platform/gui/Placement.h"
#include "platform/gui/StartupMarks.h"
#include "platform/gui/Text.h"
#include "platform/gui/WindowStates.h"
#include "session/Session.h"
#include "windows/Controls.h"
#include "windows/GameWindow.h"
#include "windows/HelpWindow.h"
#include "windows/SettingsDialog.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace pivro {

namespace {
constexpr QSize kClientSize(443, 394);

QFont StartButtonFont() { return PixelFont("MS Sans Serif", 16); }

// A plain widget is a filler to screen readers; the main window is a top-level frame, as the
// game window is.
QAccessibleInterface* MainWindowAccessibility(const QString& className, QObject* object) {
    if (className == QLatin1String("pivro::MainWindow") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

QLabel* Picture(QWidget* parent, const char* name, const QString& resource, QSize size, QPoint at, const QString& spoken) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAccessibleName(spoken);
    label->setPixmap(QPixmap::fromImage(BarePicture(resource, size, QImage::Format_RGB32)));
    label->setGeometry(QRect(at, size));
    return label;
}
} // namespace

MainWindow::MainWindow(const ResourceLookup& words, Notices& notices) : QWidget(nullptr) {
    // Before the title is set: Qt 6.8 makes the window's accessible interface as its title is
    // set, and keeps it, so that a factory installed after that is never asked for this one.
    static const bool accessibilityInstalled = [] {
        QAccessible::installFactory(MainWindowAccessibility);
        return true;
    }();
    (void)accessibilityInstalled;
    setObjectName("MainWindow");
    setWindowTitle(kProgramName);
    // Fixed size: minimise and close, but nothing to maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    KeepUnmaximised(this);
    RefuseClosesWhileBlocked(this);
    setFixedSize(kClientSize);  // the content is clipped: no scroll bars
    setFont(DefaultWindowFont());
    setAutoFillBackground(true);
    setPalette(DesignPalette(QColor::fromRgb(kDesignRed)));

    Banner = Picture(this, "Banner", kBannerPath, kBannerSize, {0, 0}, kProgramName);
    Illustration = Picture(this, "Illustration", kIllustrationPath, kIllustrationSize, {0, 96},
                           "Plateau d'exemple : TRAIN, TABOU, TABLE");
    VersionLabel = new QLabel(QString("Version %1 Réseau, par Kerlin'Soft").arg(FromUtf8(std::string(kVersionMajorMinor))), this);
    VersionLabel->setObjectName("VersionLabel");
    VersionLabel->move(8, 364);
    VersionLabel->adjustSize();
    // Enter presses the focused button (windows/Controls' Button); neither is a default one,
    // so Enter never presses a button that does not have the focus.
    SettingsButton = new Button("Paramètres", this);
    SettingsButton->setObjectName("SettingsButton");
    SettingsButton->setGeometry(208, 358, 75, 25);
    StartButton = new Button("Commencer", this);
    StartButton->setObjectName("StartButton");
    StartButton->setGeometry(304, 352, 121, 33);
    StartButton->setFont(StartButtonFont());
    setTabOrder(SettingsButton, StartButton);
    connect(SettingsButton, &QPushButton::clicked, this, &MainWindow::OpenSettings);
    connect(StartButton, &QPushButton::clicked, this, &MainWindow::PlayGame);

    CentreOnScreen(this);
    StartupMark("main-widgets");
    session_ = OpenSession(words, notices);
    StartupMark("lists");
}

std::vector<QFont> MainWindow::Fonts() {
    // The window's font, which its label and "Paramètres" take, and the larger one of "Commencer".
    return {DefaultWindowFont().resolve(QApplication::font("QLabel")),
            StartButtonFont().resolve(QApplication::font("QPushButton"))};
}

MainWindow::~MainWindow() {
    // The windows it opens go first, in the reverse order of their making: they show its session.
    help_.reset();
    game_.reset();
    settings_.reset();
}

void MainWindow::MakeOtherWindows() {
    if (settings_) return;
    // Each window is tied to the one that opens it (its transient parent, not its owner), so
    // that the window manager never puts the window it blocks above it.
    settings_ = std::make_unique<SettingsDialog>(*session_, this);
    game_ = std::make_unique<GameWindow>(*session_, this);
    help_ = std::make_unique<HelpWindow>(settings_.get());
    settings_->SetHelpWindow(*help_);
    StartupMark("other-windows");
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    StartButton->setFocus();
}

void MainWindow::OpenSettings() {
    MakeOtherWindows();
    settings_->ShowModal();
}

void MainWindow::PlayGame() {
    session_->ReadGameParameters();
    MakeOtherWindows();
    game_->ShowModal();
}

} // namespace pivro
