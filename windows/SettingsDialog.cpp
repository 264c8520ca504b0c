/*
 * Lays out the settings dialog once, at fixed pixel positions, and reuses it for each opening.
 * ShowModal refills the controls before it runs the dialog, so entries abandoned by closing it do
 * not come back. While it is open, the slider's changes reach the percentage label by signal, and
 * OK packs the four values into a DialogFields, closing the dialog only when the session reports
 * success.
 */
#include "windows/SettingsDialog.h"

#include "base/DesignColours.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/Icons.h"
#include "platform/gui/Modality.h"
#include "platform/gui/Palette.h"
#include "platform/gui/Placement.h"
#include "platform/gui/Text.h"
#include "platform/gui/Transient.h"
#include "platform/gui/WindowStates.h"
#include "session/Session.h"
#include "settings/DialogFields.h"
#include "windows/Controls.h"
#include "windows/HelpWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <limits>

namespace pivro {

namespace {

constexpr QSize kClientSize(536, 340);
// Both groups share this list. The dialog exchanges positions with the session, not the numbers
// shown, so reordering the entries changes what an index means.
const QStringList kCounts{"5", "6", "7", "8", "9"};

} // namespace

// The dialog has no Qt parent, so its opener does not delete it; the controls are its own children
// and go with it.
SettingsDialog::SettingsDialog(Session& session, QWidget* opener) : PlainKeysDialog(nullptr), session_(session) {
    setObjectName("SettingsDialog");
    setWindowTitle("Paramètres");
    // Fixed size: minimise and close, but nothing to maximise.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    KeepUnmaximised(this);
    RefuseClosesWhileBlocked(this);
    TieToOpener(this, opener);
    setFixedSize(kClientSize);
    setFont(DefaultWindowFont());
    setAutoFillBackground(true);
    setPalette(DesignPalette(QColor::fromRgb(kDesignYellow)));

    ColumnsGroup = new RadioGroup(" Nombre de colonnes ", kCounts, this);
    ColumnsGroup->setObjectName("ColumnsGroup");
    ColumnsGroup->setGeometry(24, 32, 185, 105);
    RowsGroup = new RadioGroup(" Nombre de lignes ", kCounts, this);
    RowsGroup->setObjectName("RowsGroup");
    RowsGroup->setGeometry(248, 32, 185, 105);
    QuestionsLabel = MakeLabel(this, "QuestionsLabel", "Nombre de questions", {40, 176});
    QuestionCountField = new QLineEdit(this);
    QuestionCountField->setObjectName("QuestionCountField");
    QuestionCountField->setGeometry(160, 176, 121, 21);
    // QLineEdit's default limit of 32767 characters would cut a longer text, even one put in by
    // setText.
    QuestionCountField->setMaxLength(std::numeric_limits<int>::max());  // no length limit
    HelpButton = new Button("&Aide", this);
    GiveStandardIconWhenShown(HelpButton, QStyle::SP_DialogHelpButton);
    HelpButton->setObjectName("HelpButton");
    HelpButton->setGeometry(64, 232, 65, 25);
    DifficultyLabel = MakeLabel(this, "DifficultyLabel", "Difficulté", {160, 232}, PixelFont("MS Sans Serif", 16, FontWeight::Bold));
    DifficultyValue = MakeLabel(this, "DifficultyValue", "", {272, 232});
    DifficultySlider = new Slider(kDifficultySetting.Min, kDifficultySetting.Max, " %", this);
    DifficultySlider->setObjectName("DifficultySlider");
    DifficultySlider->setGeometry(32, 264, 337, 33);
    DifficultySlider->setTickPosition(QSlider::TicksBelow);
    DifficultySlider->setTickInterval(5);
    DifficultySlider->setSingleStep(1);
    DifficultySlider->setPageStep(2);
    BeginnerLabel = MakeLabel(this, "BeginnerLabel", "Débutant", {16, 296});
    MediumLabel = MakeLabel(this, "MediumLabel", "Moyen", {176, 296});
    ExpertLabel = MakeLabel(this, "ExpertLabel", "Expert", {352, 296});
    OkButton = new Button("OK", this);
    OkButton->setObjectName("OkButton");
    OkButton->setGeometry(448, 280, 73, 41);
    OkButton->setFont(PixelFont("Times New Roman", 19));
    // Each call places its second widget right after its first, so the chain is built from its
    // head, OK, down to the help button.
    setTabOrder(OkButton, ColumnsGroup);
    setTabOrder(ColumnsGroup, RowsGroup);
    setTabOrder(RowsGroup, QuestionCountField);
    setTabOrder(QuestionCountField, DifficultySlider);
    setTabOrder(DifficultySlider, HelpButton);

    // Screen readers name the field and the slider by their labels.
    QuestionsLabel->setBuddy(QuestionCountField);
    DifficultyLabel->setBuddy(DifficultySlider);

    connect(DifficultySlider, &Slider::Changed, this, &SettingsDialog::ShowDifficulty);
    connect(OkButton, &QPushButton::clicked, this, &SettingsDialog::SaveAndClose);
    connect(HelpButton, &QPushButton::clicked, this, &SettingsDialog::ShowHelp);
    OkButton->setFocus();
}

int SettingsDialog::ShowModal() {
    CentreOnFirstShowing(this);
    // Must come before exec(), which returns only once the dialog is closed.
    FillFromFile();
    return exec();
}

void SettingsDialog::FillFromFile() {
    // Writes the value of the position the slider already has, so that the label is not left empty
    // if setting that same position below signals no change.
    ShowDifficulty();
    const DialogFields fields = session_.ReadDialogFields();  // every fallback when unreadable
    ColumnsGroup->SetItemIndex(fields.ColumnIndex);
    RowsGroup->SetItemIndex(fields.RowIndex);
    QuestionCountField->setText(FromSingleByte(fields.QuestionCount));
    DifficultySlider->SetPosition(fields.Difficulty);
}

void SettingsDialog::ShowDifficulty() {
    DifficultyValue->setText(DifficultySlider->PositionText());
    // No layout manages the label, so it keeps its old size and could clip a longer text, as when
    // one digit becomes two.
    DifficultyValue->adjustSize();
}

void SettingsDialog::SaveAndClose() {
    // The question count goes over as typed, empty or not a number included; nothing is converted
    // here.
    const DialogFields fields{ColumnsGroup->ItemIndex(), RowsGroup->ItemIndex(), ToSingleByte(QuestionCountField->text()),
                              DifficultySlider->Position()};
    // On false the dialog stays open with the entries as they were, ready to be corrected.
    if (session_.SaveSettings(fields)) accept();
}

// SetHelpWindow must have been called before this runs.
void SettingsDialog::ShowHelp() { help_->ShowModal(); }

} // namespace pivro
