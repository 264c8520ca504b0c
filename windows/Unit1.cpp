/*
 * Builds the main window, loads the program's data and opens the settings and the game from its
 * two buttons. The constructor lays out the controls first and loads the data last, into the data_
 * member that the game button later reads. Both buttons call CreateOtherWindows before they use
 * another form, and the forms then run modally. The settings are read again at each game, so a
 * change saved in between takes effect.
 */
#include "windows/Unit1.h"

#include "base/Notices.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/Palette.h"
#include "platform/gui/Placement.h"
#include "platform/gui/StartupMarks.h"
#include "platform/gui/WindowStates.h"
#include "settings/AppUtils.h"
#include "settings/SettingsFile.h"
#include "windows/Controls.h"
#include "windows/Project1.h"
#include "windows/Unit2.h"
#include "windows/Unit6.h"

#include <QLabel>
#include <QPushButton>

namespace pivro {

TForm1* Form1 = nullptr;

namespace {
constexpr QSize kClientSize(443, 394);
const QColor kRed(255, 0, 0);

// The label belongs to its parent and takes the picture's own size, so the picture is neither
// scaled nor cut by it.
QLabel* Picture(QWidget* parent, const char* name, const QString& resource, QPoint at) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(QPixmap(resource));
    label->move(at);
    label->resize(label->pixmap().size());
    return label;
}
} // namespace

TForm1::TForm1(const ResourceLookup& words, Notices& notices) : QWidget(nullptr), notices_(notices) {
    setObjectName("Form1");
    setWindowTitle("Pivro");
    // Fixed size: minimise and close, but nothing to maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    KeepUnmaximised(this);
    setFixedSize(kClientSize);  // the content is clipped: no scroll bars
    setFont(DefaultWindowFont());
    setAutoFillBackground(true);
    setPalette(DesignPalette(kRed));

    Image1 = Picture(this, "Image1", ":/images/banner.jpg", {0, 0});
    // The banner is 100 pixels high, so this picture, created later and thus on top, covers its
    // last four rows.
    Image2 = Picture(this, "Image2", ":/images/illustration.jpg", {0, 96});
    Label1 = new QLabel("Version 3.3 Réseau, par Kerlin'Soft", this);
    Label1->setObjectName("Label1");
    Label1->move(8, 364);
    Label1->adjustSize();
    // As on the classic desktop, Enter presses the focused button; neither is a default one.
    Button2 = new TButton("Paramètres", this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(208, 358, 75, 25);
    Button3 = new TButton("Commencer", this);
    Button3->setObjectName("Button3");
    Button3->setGeometry(304, 352, 121, 33);
    Button3->setFont(PixelFont("MS Sans Serif", 16));
    // Tab goes from the settings button to the start button.
    setTabOrder(Button2, Button3);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);

    CentreOnScreen(this);
    StartupMark("form1-widgets");
    // Loading comes last, so the controls already exist if a notice has to be shown during it.
    FormCreate(words);
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::FormCreate(const ResourceLookup& words) {
    data_.SettingsPath = MakeSettingsPath();
    data_.Random = std::make_unique<SeededRandom>(SeedFromClock());
    data_.SettingsLines = std::make_unique<TStringList>();
    // When the lists fail to load, the path, the random generator and the empty settings lines
    // exist already, but both pictures stay null.
    if (!LoadWordLists(data_.Lists, words, notices_)) return;  // fatal: the program ends
    StartupMark("lists");
    data_.ArrowBitmap = QImage(":/images/FLECHE");
    // Kept in the screen's format: the tile is copied dozens of times at every paint.
    data_.BackgroundBitmap = QImage(":/images/FOND").convertToFormat(QImage::Format_RGB32);
}

void TForm1::FormDestroy() {
    // Everything ProgramData holds frees itself; nothing here can fail.
    data_.SettingsLines.reset();
}

// The focus is set at each showing, otherwise it could go to the settings button, which is first
// in the Tab order. Enter thus starts a game.
void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Button3->setFocus();
}

void TForm1::Button2Click() {
    CreateOtherWindows();
    Form6->ShowModal();
}

// ReadSettingsFile gets the shared lines and the path, and its result replaces the previous
// parameters before the game form opens.
void TForm1::Button3Click() {
    data_.Parameters = ReadSettingsFile(*data_.SettingsLines, data_.SettingsPath);
    CreateOtherWindows();
    Form2->ShowModal();
}

} // namespace pivro
