#include "platform/gui/DialogNotices.h"

#include "platform/gui/KeyRepeats.h"
#include "platform/gui/Modality.h"
#include "platform/gui/Placement.h"
#include "platform/gui/Sounds.h"
#include "platform/gui/Text.h"
#include "platform/gui/WindowStates.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace pivro {
namespace {

constexpr int kIconSize = 32;

// The window the notice blocks, to which it is tied so that it stays above it: the modal
// window that is open, whose handler shows the notice, or else the active window. The active
// window alone is not enough: the window manager may have given the activation to a blocked
// window, or to another program.
QWidget* NoticeOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

QScreen* NoticeScreen() {
    if (QWidget* w = NoticeOwner()) return w->screen();
    return QGuiApplication::primaryScreen();
}

// The text keeps its own line breaks and is not wrapped, unless a line is wider than half the
// screen: then it is wrapped at that width.
void FitText(QLabel* label) {
    const QString text = label->text();
    const int natural = label->fontMetrics().boundingRect(QRect(), Qt::AlignLeft, text).width();
    QScreen* screen = NoticeScreen();
    const int half = screen ? screen->availableGeometry().width() / 2 : natural;
    if (natural <= half) {
        label->setWordWrap(false);
        return;
    }
    label->setWordWrap(true);
    label->setFixedWidth(half);
}

// Buttons and icon of the title bar, each counted as a square as high as the bar, with room
// between them and at each end: an icon, minimise, maximise and close, as an ordinary frame
// may show them.
constexpr int kTitleBarBoxes = 4;

// Client width that lets an ordinary frame show the whole title. Window managers draw titles
// in bold more often than not; a bold measure errs on the wide side.
int TitleRoom(const QString& title) {
    QFont font = GuessedTitleFont();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int box = TitleBarHeight(metrics);
    return metrics.horizontalAdvance(title) + kTitleBarBoxes * (box + kTitleBarPadding) + 2 * kTitleBarPadding;
}

// A notice is an alert to screen readers, as the toolkit's message boxes are: Orca 43 reads an
// alert's labels whatever their length, where it reads only a dialog's labels of three words or
// more ("Gagné !" and "Fini !" went unheard). Orca 48 reads an alert's description, or failing
// one, again only its labels of three words or more; so the notice's text is described as what
// describes the alert, with the relation that Qt 6.8 brought (Debian 13's toolkit, with Orca
// 48). A description of the alert's own would be read twice by Orca 43: as the alert's text
// and again after it; Qt 6.4 (Debian 12's) has no such relation, and Orca 43 is told nothing new.
class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(QWidget* notice) : QAccessibleWidget(notice, QAccessible::AlertMessage) {}
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (match & QAccessible::DescriptionFor)
            if (auto* text = widget()->findChild<QLabel*>("noticeText"))
                if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(text))
                    found.append({iface, QAccessible::DescriptionFor});
#endif
        return found;
    }
};

QAccessibleInterface* NoticeAccessibility(const QString& className, QObject* object) {
    if (className == QLatin1String("pivro::NoticeDialog") && object && object->isWidgetType())
        return new NoticeAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

void InstallNoticeAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(NoticeAccessibility);
        return true;
    }();
    (void)installed;
}

} // namespace

NoticeDialog::NoticeDialog(const Notice& notice, QWidget* parent) : QDialog(parent) {
    InstallNoticeAccessibility();
    setWindowTitle(FromUtf8(notice.title));
    setFont(QApplication::font("QMessageBox"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    KeepUnmaximised(this);
    RefuseClosesWhileBlocked(this);

    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    if (notice.kind != NoticeKind::Plain) {
        auto* icon = new QLabel(this);
        icon->setObjectName("noticeIcon");
        const auto which = notice.kind == NoticeKind::Error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxInformation;
        icon->setPixmap(style()->standardIcon(which).pixmap(kIconSize, kIconSize));
        icon->setAccessibleName(notice.kind == NoticeKind::Error ? "Erreur" : "Information");
        icon->setAlignment(Qt::AlignTop);
        row->addWidget(icon, 0, Qt::AlignTop);
    }
    auto* text = new QLabel(FromUtf8(notice.text), this);
    text->setObjectName("noticeText");
    text->setTextFormat(Qt::PlainText);  // a line feed breaks the line; nothing is markup
    FitText(text);
    row->addWidget(text, 1);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("noticeOk");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    ok->installEventFilter(this);  // the dialog's only control: every key goes to it first
    WatchKeyRepeats();

    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addLayout(row);
    column->addWidget(ok, 0, Qt::AlignHCenter);
    const QMargins margins = column->contentsMargins();
    column->addStrut(TitleRoom(windowTitle()) - margins.left() - margins.right());

    adjustSize();
    if (QScreen* screen = NoticeScreen()) setScreen(screen);
    CentreOnScreen(this);
}

bool NoticeDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && IsKeyRepeat(*static_cast<QKeyEvent*>(event))) return true;
    return QDialog::eventFilter(watched, event);
}

void DialogNotices::Present(const Notice& notice) {
    PlayNoticeSound(notice.sound);
    NoticeDialog dialog(notice, NoticeOwner());
    dialog.exec();
}

void DialogNotices::RequestTermination() {
    terminationRequested_ = true;
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace pivro
