#include "windows/HelpWindow.h"

#include "platform/gui/Fonts.h"
#include "platform/gui/Icons.h"
#include "platform/gui/Modality.h"
#include "platform/gui/Placement.h"
#include "platform/gui/Transient.h"
#include "platform/gui/WindowStates.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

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

// The help text's lines stand 28 pixels apart: Liberation Sans at 24 pixels with its own gap
// between lines, as Qt 6.4 spaces them. Set rather than left to the toolkit: Qt 6.8 takes a
// face's line metrics from its OS/2 table, which leaves this face no gap (27 pixels).
constexpr int kHelpLineSpacing = 28;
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

    HelpText = new QTextEdit(this);
    HelpText->setObjectName("HelpText");
    HelpText->setAcceptRichText(false);
    HelpText->setGeometry(0, 0, kClientSize.width(), kClientSize.height());
    HelpText->setFont(PixelFontForHandBrokenLines("MS Sans Serif", 24));
    HelpText->setLineWrapMode(QTextEdit::WidgetWidth);
    HelpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HelpText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HelpText->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    HelpText->setTabChangesFocus(true);
    HelpText->setPlainText(QString::fromUtf8(kHelpText));
    // Every line of the text, and those the player adds (a new line takes its line's format).
    QTextCursor all(HelpText->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat spacing;
    spacing.setLineHeight(kHelpLineSpacing, QTextBlockFormat::FixedHeight);
    all.mergeBlockFormat(spacing);
    HelpText->document()->clearUndoRedoStacks();  // the player's first undo is not of this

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
    // Must come before exec, which shows the window and returns only once it has closed.
    CentreOnFirstShowing(this);
    return exec();
}

} // namespace pivro
