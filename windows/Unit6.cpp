/*
 * Builds the settings dialog with fixed positions and moves four values between its controls and a
 * shared list of lines. ShowModal refills every control through FormShow before it runs, so
 * entries left from an earlier closing without OK do not survive. OK gathers the controls into a
 * DialogFields, which LinesFromDialogFields must accept before the lines are saved. The list and
 * the path are held by reference and must outlive the dialog.
 */
#include "windows/Unit6.h"

#include "base/Notices.h"
#include "platform/Exceptions.h"
#include "platform/StringList.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/Icons.h"
#include "platform/gui/Palette.h"
#include "platform/gui/Placement.h"
#include "platform/gui/Text.h"
#include "platform/gui/Transient.h"
#include "platform/gui/WindowStates.h"
#include "settings/DialogFields.h"
#include "windows/Controls.h"
#include "windows/Unit3.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <limits>

namespace pivro {

// The constructor does not set this pointer; whoever creates the dialog must.
TForm6* Form6 = nullptr;

namespace {

constexpr QSize kClientSize(536, 340);
// Shared by both radio groups: item 0 reads "5" and item 4 reads "9". DialogFields carries these
// indexes, not the numbers.
const QStringList kCounts{"5", "6", "7", "8", "9"};

// No layout manages the labels, so each is sized to its text here; the parent owns it.
QLabel* TextLabel(QWidget* parent, const char* name, const QString& text, QPoint at) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(at);
    label->adjustSize();
    return label;
}

} // namespace

TForm6::TForm6(Notices& notices, TStringList& lines, const std::string& path, QWidget* opener)
    : QDialog(nullptr), notices_(notices), lines_(lines), path_(path) {
    setObjectName("Form6");
    setWindowTitle("Paramètres");
    // Fixed size: minimise and close, but nothing to maximise.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    KeepUnmaximised(this);
    TieToOpener(this, opener);
    setFixedSize(kClientSize);
    // Set before the labels exist, because TextLabel measures them with the font they inherit from
    // the dialog.
    setFont(DefaultWindowFont());
    setAutoFillBackground(true);
    setPalette(DesignPalette(QColor(255, 255, 0)));

    RadioGroup4 = new TRadioGroup(" Nombre de colonnes ", kCounts, this);
    RadioGroup4->setObjectName("RadioGroup4");
    RadioGroup4->setGeometry(24, 32, 185, 105);
    RadioGroup5 = new TRadioGroup(" Nombre de lignes ", kCounts, this);
    RadioGroup5->setObjectName("RadioGroup5");
    RadioGroup5->setGeometry(248, 32, 185, 105);
    Label1 = TextLabel(this, "Label1", "Nombre de questions", {40, 176});
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(160, 176, 121, 21);
    Edit1->setMaxLength(std::numeric_limits<int>::max());  // no length limit
    BitBtn1 = new TButton("&Aide", this);
    GiveStandardIconWhenShown(BitBtn1, QStyle::SP_DialogHelpButton);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(64, 232, 65, 25);
    Label2 = TextLabel(this, "Label2", "Difficulté", {160, 232});
    Label2->setFont(PixelFont("MS Sans Serif", 16, true));
    // TextLabel measured the text in the dialog's font, so the larger one needs a second
    // measurement.
    Label2->adjustSize();
    Label6 = TextLabel(this, "Label6", "", {272, 232});
    TrackBar1 = new TTrackBar(0, 100, this);
    TrackBar1->setObjectName("TrackBar1");
    TrackBar1->setGeometry(32, 264, 337, 33);
    TrackBar1->setTickPosition(QSlider::TicksBelow);
    TrackBar1->setTickInterval(5);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(2);
    Label3 = TextLabel(this, "Label3", "Débutant", {16, 296});
    Label5 = TextLabel(this, "Label5", "Moyen", {176, 296});
    Label4 = TextLabel(this, "Label4", "Expert", {352, 296});
    Button1 = new TButton("OK", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(448, 280, 73, 41);
    Button1->setFont(PixelFont("Times New Roman", 19));
    // Each call puts its second widget right after its first, so the calls follow the chain from
    // OK round to the help button.
    setTabOrder(Button1, RadioGroup4);
    setTabOrder(RadioGroup4, RadioGroup5);
    setTabOrder(RadioGroup5, Edit1);
    setTabOrder(Edit1, TrackBar1);
    setTabOrder(TrackBar1, BitBtn1);

    connect(TrackBar1, &TTrackBar::Changed, this, &TForm6::TrackBar1Change);
    connect(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm6::BitBtn1Click);
    Button1->setFocus();
}

// Returns once the dialog closes: QDialog::Accepted after Button1Click accepts, Rejected when the
// window is closed otherwise.
int TForm6::ShowModal() {
    CentreOnFirstShowing(this);
    FormShow();
    return exec();
}

void TForm6::FormShow() {
    // Gives Label6, created empty, a text even if setting the position below signals no change.
    TrackBar1Change();
    const DialogFields fields = ReadDialogFields(lines_, path_);  // every fallback when unreadable
    RadioGroup4->SetItemIndex(fields.ColumnIndex);
    RadioGroup5->SetItemIndex(fields.RowIndex);
    // The count stays text in both directions, so a non-numeric entry reaches the check on OK.
    Edit1->setText(FromSingleByte(fields.QuestionCount));
    TrackBar1->SetPosition(fields.Difficulty);
}

void TForm6::TrackBar1Change() {
    Label6->setText(QString::number(TrackBar1->Position()) + " %");
    // The label keeps its old width otherwise, and "100 %" would be cut after "5 %".
    Label6->adjustSize();
}

void TForm6::Button1Click() {
    const DialogFields fields{RadioGroup4->ItemIndex(), RadioGroup5->ItemIndex(), ToSingleByte(Edit1->text()),
                              TrackBar1->Position()};
    // Every refusal returns before the save and leaves the dialog open with its entries intact.
    switch (LinesFromDialogFields(fields, lines_)) {
    case DialogRefusal::NoColumnCount:
        notices_.ShowError("Vous n'avez pas coché de nombre de colonnes !", false, true);
        return;
    case DialogRefusal::NoRowCount:
        notices_.ShowError("Vous n'avez pas coché de nombre de lignes !", false, true);
        return;
    case DialogRefusal::BadQuestionCount:
        notices_.ShowError("Le nombre de question doit être un nombre entre 1 et 100 !", false, true);
        return;
    case DialogRefusal::None:
        break;
    }
    try {
        lines_.SaveToFile(path_);
    } catch (const Exception&) {
        // A failed save is reported but still ends in accept(), so an Accepted result does not
        // prove that the file was written.
        notices_.ShowError("Impossible d'enregistrer les paramètres !", false, true);
    }
    accept();
}

// Form3 must already point to a window. The settings dialog stays open beneath it.
void TForm6::BitBtn1Click() { Form3->ShowModal(); }

// QDialog's own handler would reject on Esc and click a default button on Enter, so these keys
// must stop before reaching it.
void TForm6::keyPressEvent(QKeyEvent* event) {
    // No default or cancel button: Esc does nothing, and Enter presses only the button that
    // has the focus (which takes the key itself).
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}

} // namespace pivro
