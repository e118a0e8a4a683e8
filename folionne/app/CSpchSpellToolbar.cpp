#include "CSpchSpellToolbar.h"
#include "CVoiceNames.h"
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CBarPictures.h"
#include "CFolionneApp.h"
#include "CFrame.h"
#include "CSpeech.h"
#include "CSubDocument.h"
#include "CSymCoreView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QTimer>
#include <QToolButton>

namespace {

const QString BarName = QStringLiteral("speechBar");

// The voice list fills itself the first time it is opened: the synthesiser
// is not started for a list nobody looks at.
class VoiceCombo : public QComboBox
{
public:
    std::function<void()> beforePopup;
    void showPopup() override
    {
        if (beforePopup)
            beforePopup();
        QComboBox::showPopup();
    }
};

} // namespace

CSpchSpellToolbar::CSpchSpellToolbar(CFolionneApp& app, QWidget* parent)
    : QWidget(parent), m_app(app), m_pIdle(new QTimer(this))
{
    setObjectName(BarName);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(185, 214, 226));
    setPalette(palette);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    const int side = app.SmallButtons() ? 31 : 40;
    const struct {
        int id;
        const char* picture;
        QString tip;
    } buttons[] = {
        {Speak, "speak", QStringLiteral("Reproduce con voz la frase actual")},
        {Repeat, "speakRepeat", QStringLiteral("Repite el ultimo texto escuchado")},
        {Spell, "spell", QStringLiteral("Presenta el cuadro de dialogo de ortografía")},
        {F11, "F11", QStringLiteral("Le permite modificar el texto asociado a una imagen")},
    };
    for (const auto& b : buttons) {
        QToolButton* button = CBarPictures::Button(BarName, b.id, QString::fromLatin1(b.picture), QSize(side, side), b.tip);
        const int id = b.id;
        connect(button, &QToolButton::clicked, this, [this, id] { OnButton(id); });
        m_buttons.append(button);
        row->addWidget(button);
    }
    auto* voices = new VoiceCombo;
    voices->beforePopup = [this] { FillVoices(); };
    m_pVoices = voices;
    m_pVoices->setObjectName(BarName + QString::number(Voices));
    m_pVoices->setToolTip(QStringLiteral("Ofrece la lista de voces disponibles"));
    m_pVoices->setAccessibleName(m_pVoices->toolTip());
    m_pVoices->setFocusPolicy(Qt::NoFocus);
    m_pVoices->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_pVoices->setMinimumContentsLength(16);
    connect(m_pVoices, QOverload<int>::of(&QComboBox::activated), this, &CSpchSpellToolbar::OnVoiceChosen);
    row->addSpacing(6);
    row->addWidget(m_pVoices);
    row->addStretch(1);
    // What the voice says is what "repeat" says again.
    connect(CSpeech::Instance(), &CSpeech::spoken, this, [this](const QString& text) { m_strLastSpoken = text; });
    m_pIdle->setInterval(250);
    connect(m_pIdle, &QTimer::timeout, this, [this] {
        // The voices are listed once the program is up and idle.
        if (!m_bVoicesListed)
            FillVoices();
        UpdateButtons();
    });
    m_pIdle->start();
    UpdateButtons();
}

QToolButton* CSpchSpellToolbar::Button(int id) const
{
    return CBarPictures::Find(m_buttons, id);
}

CSubDocument* CSpchSpellToolbar::editTarget() const
{
    CSymCoreView* view = m_app.CurrentView();
    if (!view || !view->CurrentText())
        return nullptr;
    CSubDocument* sub = view->CurrentText();
    const CFrame* frame = sub->OwnerFrame();
    // Only the words of an ordinary frame are spoken, checked or edited
    // here: not the page itself, a line, a picture, a group or a table.
    if (!frame || frame->IsLine() || frame->PictureMode() || frame->HasChildren())
        return nullptr;
    return sub;
}

bool CSpchSpellToolbar::paletteOpen() const
{
    const CSymCoreView* view = m_app.CurrentView();
    return view && view->IsColoursPaletteOpen();
}

void CSpchSpellToolbar::UpdateButtons()
{
    const bool enabled = editTarget() != nullptr;
    for (QToolButton* b : std::as_const(m_buttons))
        b->setEnabled(enabled);
    // The fewer buttons a set has, the fewer of these it shows.
    const int set = m_app.ButtonSet();
    Button(Spell)->setVisible(set < 3);
    Button(F11)->setVisible(set < 2);
}

void CSpchSpellToolbar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    UpdateButtons();
}

void CSpchSpellToolbar::OnButton(int id)
{
    CSubDocument* sub = editTarget();
    CSymCoreView* view = m_app.CurrentView();
    if (!sub || !view || paletteOpen())
        return;
    switch (id) {
    case Speak:
        sub->SetLastSpoken(-1);
        view->OnSpeakSentence();
        break;
    case Repeat:
        // The text being written says its last spoken word or sentence
        // again, with its words shown as they are heard.
        if (CAppContext::app().inputEnabled)
            view->OnRepeatSpoken();
        break;
    case Spell:
        view->OnSpellCheck();
        break;
    case F11:
        view->HandleEditKey(QChar(), CSymCoreView::EditF11, sub);
        view->setFocus();
        break;
    default:
        break;
    }
}

void CSpchSpellToolbar::FillVoices(bool again)
{
    if (m_bVoicesListed && !again)
        return;
    m_bVoicesListed = true;
    CSpeech* speech = CSpeech::Instance();
    if (!speech->IsInitialised())
        speech->Initialise();
    // The voice in use: the one chosen before, else the stored one.
    if (speech->VoiceName().isEmpty()) {
        const QString stored =
            CAppEnvironment::GetProfileString(QStringLiteral("Speech"), QStringLiteral("Voice"), QString());
        speech->SelectVoice(stored.isEmpty() ? CSpeech::DefaultVoiceName() : stored, false);
    }
    const QStringList names = speech->VoiceNames();
    m_pVoices->clear();
    // Shown in Spanish; each item keeps the voice's own name.
    for (const QString& name : names)
        m_pVoices->addItem(CVoiceNames::Shown(name), name);
    // The voice that speaks shows, also when the name asked for is the
    // program's default one, which no voice here has.
    int index = int(names.indexOf(speech->VoiceName()));
    if (index < 0)
        index = int(names.indexOf(speech->VoiceInUseName()));
    m_pVoices->setCurrentIndex(index);
}

void CSpchSpellToolbar::OnVoiceChosen(int index)
{
    if (editTarget() && paletteOpen())
        return;
    const QString name = m_pVoices->itemData(index).toString();
    if (index >= 0 && !name.isEmpty())
        CSpeech::Instance()->SelectVoice(name, false);
}

#include "moc_CSpchSpellToolbar.cpp"
