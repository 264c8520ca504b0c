#include "windows/HelpWindow.h"

#include "platform/gui/Fonts.h"
#include "platform/gui/Icons.h"
#include "platform/gui/Modality.h"
#include "platform/gui/Placement.h"
#include "platform/gui/Transient.h"
#include "platform/gui/WindowStates.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace pivro {

// Thirteen lines, each but the last ending with a blank; the doubled blanks are the text's own.
const char* const HelpWindow::kHelpText =
    "Pivro dispose de deux dictionnaires de mots. Un nommé \n"
    "\" expert \" comprenant quasiment tous les mots de la \n"
    "langue française, l'autre nommé \" facile \" comprenant \n"
    "quelques uns des mots les plus communs de cette langue, \n"
    "la difficulté est ainsi la proportion de mots pris dans le \n"
    "dictionnaire \" expert \" (le reste étant pris dans le \"  facile \"). \n"
    "Ainsi avec une difficulté de 0 % tous les mots seront pris \n"
    "dans le dictionnaire \"  facile \", avec une difficulté de 100 %, \n"
    "tous les mots seront pris dans le dictionnaire \" expert \", \n"
    "enfin, avec une difficulté de 50 % (nommé \"  difficulté \n"
    "moyenne \"), la moitié des mots sera prise dans le \n"
    "dictionnaire \" facile \" et l'autre dans le dictionnaire \" \n"
    "expert\".";

namespace {
constexpr QSize kClientSize(632, 409);
}

HelpWindow::HelpWindow(QWidget* opener) : PlainKeysDialog(nullptr) {
    setObjectName("HelpWindow");
    setWindowTitle("Aide sur la difficulté de Pivro");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    KeepUnmaximised(this);
    RefuseClosesWhileBlocked(this);
    TieToOpener(this, opener);
    setFixedSize(kClientSize);
    setFont(DefaultWindowFont());

    HelpText = new QPlainTextEdit(this);
    HelpText->setObjectName("HelpText");
    HelpText->setGeometry(0, 0, kClientSize.width(), kClientSize.height());
    HelpText->setFont(PixelFontAtOriginalMeasure("MS Sans Serif", 24));
    HelpText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    HelpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HelpText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HelpText->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    HelpText->setTabChangesFocus(true);
    HelpText->setPlainText(QString::fromUtf8(kHelpText));

    CloseButton = new QPushButton("OK", this);
    GiveStandardIconWhenShown(CloseButton, QStyle::SP_DialogOkButton);
    CloseButton->setObjectName("CloseButton");
    CloseButton->setGeometry(488, 360, 105, 33);
    CloseButton->setDefault(true);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(HelpText, CloseButton);
    HelpText->setFocus();
}

int HelpWindow::ShowModal() {
    // The control given the focus back as the window opens shows its focus mark at once.
    setAttribute(Qt::WA_KeyboardFocusChange);
    CentreOnFirstShowing(this);
    return exec();
}

} // namespace pivro
