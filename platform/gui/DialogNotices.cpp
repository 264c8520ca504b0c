#include "platform/gui/DialogNotices.h"

#include "platform/gui/Placement.h"
#include "platform/gui/Sounds.h"
#include "platform/gui/Text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace pivro {
namespace {

constexpr int kIconSize = 32;

QScreen* NoticeScreen() {
    if (QWidget* w = QApplication::activeWindow()) return w->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

NoticeDialog::NoticeDialog(const Notice& notice, QWidget* parent) : QDialog(parent) {
    setWindowTitle(FromUtf8(notice.title));
    setFont(QApplication::font("QMessageBox"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    if (notice.kind != NoticeKind::Plain) {
        auto* icon = new QLabel(this);
        icon->setObjectName("noticeIcon");
        const auto which = notice.kind == NoticeKind::Error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxInformation;
        icon->setPixmap(style()->standardIcon(which).pixmap(kIconSize, kIconSize));
        icon->setAlignment(Qt::AlignTop);
        row->addWidget(icon, 0, Qt::AlignTop);
    }
    auto* text = new QLabel(FromUtf8(notice.text), this);
    text->setObjectName("noticeText");
    text->setTextFormat(Qt::PlainText);  // a line feed breaks the line; nothing is markup
    text->setWordWrap(true);
    if (QScreen* screen = NoticeScreen()) text->setMaximumWidth(screen->availableGeometry().width() / 2);
    row->addWidget(text, 1);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("noticeOk");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addLayout(row);
    column->addWidget(ok, 0, Qt::AlignHCenter);

    adjustSize();
    if (QScreen* screen = NoticeScreen()) setScreen(screen);
    CentreOnScreen(this);
}

void DialogNotices::Present(const Notice& notice) {
    PlayNoticeSound(notice.sound);
    NoticeDialog dialog(notice, QApplication::activeWindow());
    dialog.exec();
}

void DialogNotices::RequestTermination() {
    terminationRequested_ = true;
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace pivro
