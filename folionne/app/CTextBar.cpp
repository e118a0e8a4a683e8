/*
 * Builds the column of tool buttons and turns presses into changes of the shared CAppContext,
 * where the bar leaves the kind of frame to draw next. OnTool sets frameDrawing when it arms a
 * tool, and UpdateButtons drops the tool once that flag is off, so the flag and m_nTool have to
 * change together. The graphic resources and the text format bar take each other's place, with
 * browserShown telling which one is up. A timer keeps calling UpdateButtons, because this state
 * also changes outside the bar.
 */
#include "CTextBar.h"
#include "CAppContext.h"
#include "CBarPictures.h"
#include "CFolionneApp.h"
#include "CMainFrame.h"
#include "CSymCoreView.h"
#include "CViewCommands.h"

#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The ids do not follow the order of the bar: its four tools are 1051, 1050, 1052 and 1049. Go
// through ToolIds to get from a tool to its button; its entry 0 only fills the place of NoTool.
enum : int {
    IdPicturesGrowing = 1051,
    IdPicturesSetSpace = 1050,
    IdWordsGrowing = 1052,
    IdWordsSetSpace = 1049,
    IdCallouts = 1055,
    IdFitContent = 1056,
    IdResources = 1071,
};

// The tool of each tool button, in the order of the bar.
const int ToolIds[5] = {0, IdPicturesGrowing, IdPicturesSetSpace, IdWordsGrowing, IdWordsSetSpace};

} // namespace

CTextBar::CTextBar(CFolionneApp& app, QWidget* parent)
    : QWidget(parent), m_app(app)
{
    setObjectName(QStringLiteral("writingToolsBar"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(185, 214, 226));
    setPalette(palette);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    column->addWidget(addButton(IdPicturesGrowing, QStringLiteral("gwscale"),
                                QStringLiteral("Escribir sin restricciones con palabras e imágenes.")));
    column->addWidget(addButton(IdPicturesSetSpace, QStringLiteral("gwframe"),
                                QStringLiteral("Escribir con palabras e imágenes en una espacio establecido.")));
    column->addWidget(addButton(IdWordsGrowing, QStringLiteral("toscale"), QStringLiteral("Escribir sin restricciones con palabras.")));
    column->addWidget(addButton(IdWordsSetSpace, QStringLiteral("toframe"),
                                QStringLiteral("Escribir con palabras en un espacio establecido.")));
    column->addSpacing(8);
    column->addWidget(addButton(IdCallouts, QStringLiteral("speechBubble"),
                                QStringLiteral("Pinche aquí cuando quiera una llamada de texto.")));
    column->addWidget(addButton(IdFitContent, QStringLiteral("textfit"),
                                QStringLiteral("Aumenta el tamaño del contenido para encajar en el espacio establecido.")));
    column->addWidget(addButton(IdResources, QStringLiteral("showgraphic"),
                                QStringLiteral("Activa o desactiva los recursos de gráficos.")));
    column->addStretch(1);
    for (int tool = PicturesGrowing; tool <= WordsSetSpace; ++tool)
        connect(ToolButton(tool), &QToolButton::clicked, this, [this, tool] { OnTool(tool); });
    connect(Button(IdFitContent), &QToolButton::clicked, this, &CTextBar::OnFitContent);
    // "Intermedia" leaves out fitting content to the frame; "Básica" and
    // "Elemental" the text callouts too.
    const int set = app.ButtonSet();
    // Set 1 hides fitting alone, 2 or more hides both. The hidden buttons are still made, because
    // UpdateButtons looks them up by id and uses them at once.
    Button(IdFitContent)->setVisible(set < 1);
    Button(IdCallouts)->setVisible(set < 2);
    connect(Button(IdResources), &QToolButton::clicked, this, &CTextBar::OnGraphicResources);
    connect(Button(IdCallouts), &QToolButton::clicked, this, &CTextBar::OnCallouts);
    // Four times a second the buttons catch up with the program; the direct call below sets them
    // before the first tick.
    auto* idle = new QTimer(this);
    idle->setInterval(250);
    connect(idle, &QTimer::timeout, this, &CTextBar::UpdateButtons);
    idle->start();
    UpdateButtons();
}

QToolButton* CTextBar::addButton(int id, const QString& picture, const QString& tip)
{
    const int side = m_app.SmallButtons() ? 38 : 48;
    QToolButton* button = CBarPictures::Button(QStringLiteral("writingToolsBar"), id, picture, QSize(side, side), tip);
    // Callouts and fitting act once and have no state to show. The others flip their own pressed
    // state on a click, so UpdateButtons has to set it again from the real state.
    button->setCheckable(id != IdCallouts && id != IdFitContent);
    m_buttons.append(button);
    return button;
}

QToolButton* CTextBar::Button(int id) const
{
    return CBarPictures::Find(m_buttons, id);
}

QToolButton* CTextBar::ToolButton(int tool) const
{
    // The range check keeps NoTool and unknown values out of the table; they give null.
    return tool >= PicturesGrowing && tool <= WordsSetSpace ? Button(ToolIds[tool]) : nullptr;
}

bool CTextBar::viewReady() const
{
    const CSymCoreView* view = m_app.CurrentView();
    return view && view->CurrentText();
}

void CTextBar::OnTool(int tool)
{
    CSymCoreView* view = m_app.CurrentView();
    // A refused press leaves the button flipped by the click until the timer's next update puts it
    // right.
    if (!view || !CAppContext::app().inputEnabled)
        return;
    // The resources are closed before anything is armed: on closing, OnGraphicResources clears
    // frameDrawing and lineTool, which would undo the arming if it came later.
    CAppContext& context = CAppContext::app();
    CMainFrame* frame = m_app.MainFrame();
    // The graphic resources give way to the text format bar, and a picture
    // chosen there is forgotten.
    if (frame && context.browserShown)
        OnGraphicResources();
    if (frame)
        frame->ClearBrowserSelection();
    context.lineTool = 0;
    // PicturesSetSpace, for example, gives symbolOrText 1 and a fixed size; WordsGrowing gives 0
    // and a frame that may grow.
    context.symbolOrText = tool == PicturesGrowing || tool == PicturesSetSpace ? 1 : 0;
    context.newFrameFixedSize = tool == PicturesSetSpace || tool == WordsSetSpace;
    view->setFocus();
    // Both tests are needed. Once frameDrawing has been turned off, m_nTool can still name the old
    // tool until the next update, and a press in that time must arm the tool again, not disarm it.
    if (m_nTool == tool && context.frameDrawing) {
        m_nTool = NoTool;
        context.frameDrawing = false;
    } else {
        m_nTool = tool;
        context.frameDrawing = true;
    }
    UpdateButtons();
}

void CTextBar::OnCallouts()
{
    CSymCoreView* view = m_app.CurrentView();
    if (!view || !view->CurrentText() || !CAppContext::app().inputEnabled)
        return;
    view->OnShowCallouts();
    if (CMainFrame* frame = m_app.MainFrame())
        frame->ClearBrowserSelection();
    UpdateButtons();
}

void CTextBar::OnFitContent()
{
    if (CSymCoreView* view = m_app.CurrentView(); view && CAppContext::app().inputEnabled)
        CViewCommands::FitContentToFrames(view);
    UpdateButtons();
}

void CTextBar::OnGraphicResources()
{
    CSymCoreView* view = m_app.CurrentView();
    CMainFrame* frame = m_app.MainFrame();
    if (!view || !frame || !CAppContext::app().inputEnabled)
        return;
    CAppContext& context = CAppContext::app();
    frame->ClearBrowserSelection();
    // The bar that is showing is hidden before the other one is shown, in both directions.
    if (context.browserShown) {
        context.browserShown = false;
        context.frameDrawing = false;
        context.lineTool = 0;
        frame->ShowGraphicBrowser(false);
        frame->ShowTextFormatBar(true);
    } else {
        frame->ShowTextFormatBar(false);
        frame->ShowGraphicBrowser(true, m_app.GraphicBrowserFolder());
        context.browserShown = true;
    }
    // One of the two is showing now, whichever way the switch went.
    context.secondBarShown = true;
    UpdateButtons();
}

void CTextBar::UpdateButtons()
{
    const bool ready = viewReady();
    const CAppContext& context = CAppContext::app();
    // The page has drawn the armed tool's frame, or something else put the
    // frame tool away: the tool is forgotten.
    if (!context.frameDrawing)
        m_nTool = NoTool;
    for (int tool = PicturesGrowing; tool <= WordsSetSpace; ++tool) {
        QToolButton* b = ToolButton(tool);
        b->setEnabled(ready);
        b->setChecked(m_nTool == tool);
    }
    // CanFitContent is asked only when a text is being edited, so a selected frame alone does not
    // enable the button.
    Button(IdFitContent)->setEnabled(ready && CViewCommands::CanFitContent(m_app.CurrentView()));
    Button(IdCallouts)->setEnabled(ready);
    QToolButton* resources = Button(IdResources);
    resources->setEnabled(ready);
    resources->setChecked(context.browserShown);
}

#include "moc_CTextBar.cpp"
