/*
 * Recolours a metafile picture live: each swatch stands for one entry of the picture's colour map,
 * and a chosen colour is written at once into that map and into those of its linked copies. The
 * constructor makes sure the map is filled and takes a copy of it in m_saved, which reject() puts
 * back. Pictures() is worked out anew for each change and for the restoring, from the view's
 * selection at that moment. Both ways out go through the view, not through QDialog's own accept
 * and reject.
 */
#include "CGraphicColoursDlg.h"
#include "CAppEnvironment.h"
#include "CFolionneApp.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CInsertPagesDlg.h"
#include "CMetaDataList.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreView.h"

#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QColor fromColourRef(int c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The frame a picture's word lies in.
CFrame* frameOf(const CGraphic* picture, CSymCoreView* view)
{
    CPicsWord* word = nullptr;
    // The view also reports the word holding the picture. If the selection has moved to another
    // picture the answer is null, and Pictures() then falls back to the chosen picture alone.
    if (view->SelectedMetafilePicture(&word) != picture || !word || !word->Paragraph() || !word->Paragraph()->Owner())
        return nullptr;
    return word->Paragraph()->Owner()->OwnerFrame();
}

// Looks only at the first word of the first paragraph. A null frame is accepted, which Pictures()
// relies on when a copy lacks the member it asks for.
CGraphic* firstPicture(CFrame* frame)
{
    if (!frame || !frame->Content() || frame->Content()->Paragraphs().isEmpty())
        return nullptr;
    const CParagraph* para = frame->Content()->Paragraphs().first();
    if (para->Words().isEmpty() || para->Words().first()->Graphics().isEmpty())
        return nullptr;
    return para->Words().first()->Graphics().first();
}

} // namespace

CGraphicColoursDlg::CGraphicColoursDlg(CFolionneApp& app, CSymCoreView* view, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_app(app), m_view(view)
{
    setWindowTitle(QStringLiteral("Colores de gráficos"));
    setObjectName(QStringLiteral("graphicColoursPalette"));
    m_picture = view->SelectedMetafilePicture();
    // A picture never recoloured has no colours yet: drawing it once lists
    // the colours it meets, each drawn as it is.
    if (m_picture && m_picture->m_colourMap.isEmpty()) {
        const QString path = CAppEnvironment::ResolvePicturePath(m_picture->m_strPath, m_picture->m_nColourMode);
        QImage scratch(64, 64, QImage::Format_ARGB32);
        scratch.fill(Qt::white);
        QPainter painter(&scratch);
        QList<QPair<qint32, qint32>> colours;
        // The 64 by 64 image is thrown away; only the list of colours gathered while drawing is
        // kept.
        CMetaDataList::DrawPictureFile(path, painter, QRectF(0, 0, 64, 64), 1, 0xFFFFFF, 0, &colours);
        painter.end();
        m_picture->m_colourMap = colours;
    }
    // Must come after the map is filled, or there would be nothing saved for reject() to put back.
    if (m_picture)
        m_saved = m_picture->m_colourMap;
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Colores utilizados en los dibujos de esta imagen")));
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    // All the buttons are made once and showSwatches() hides those not needed. Five go in a row,
    // so k = 7 lands in row 1, column 2, named "swatch1116".
    for (int k = 0; k < Swatches; ++k) {
        auto* swatch = new QPushButton;
        swatch->setObjectName(QStringLiteral("swatch%1").arg(1109 + k));
        swatch->setFixedSize(28, 20);
        swatch->setFocusPolicy(Qt::NoFocus);
        connect(swatch, &QPushButton::clicked, this, [this, k] { OnSwatch(k); });
        grid->addWidget(swatch, k / 5, k % 5);
        m_swatches.append(swatch);
    }
    column->addLayout(grid);
    column->addWidget(CInsertPagesDlg::OkCancel(this));
    showSwatches();
}

int CGraphicColoursDlg::ShownSwatches() const
{
    return m_picture ? qMin(int(m_picture->m_colourMap.size()), int(Swatches)) : 0;
}

void CGraphicColoursDlg::showSwatches()
{
    const int n = ShownSwatches();
    for (int k = 0; k < Swatches; ++k) {
        QPushButton* swatch = m_swatches.at(k);
        swatch->setVisible(k < n);
        // Beyond n the colour map may have no entry to read.
        if (k >= n)
            continue;
        // The second value of a pair is the colour drawn now, the one OnSwatch() replaces; the
        // first is left alone.
        const QColor c = fromColourRef(m_picture->m_colourMap.at(k).second);
        const QString frame = k == m_nHighlighted ? QStringLiteral("border: 4px solid rgb(255, 0, 0);")
                                                  : QStringLiteral("border: 1px solid rgb(80, 80, 80);");
        swatch->setStyleSheet(QStringLiteral("background-color: %1; %2").arg(c.name(), frame));
    }
}

QList<CGraphic*> CGraphicColoursDlg::Pictures() const
{
    QList<CGraphic*> out;
    if (!m_picture)
        return out;
    CFrame* frame = frameOf(m_picture, m_view);
    // A member of a group: its place in the group, and the group's copies.
    int member = -1;
    // For a frame inside a group the link is looked up on the group: its index there is remembered
    // and the search goes on one level up.
    if (frame && frame->Parent() && frame->Parent()->OwnerFrame() && frame->Parent()->OwnerFrame()->HasChildren()) {
        member = int(frame->Parent()->OwnerFrame()->Content()->Frames().indexOf(frame));
        frame = frame->Parent()->OwnerFrame();
    }
    // Without a link there are no copies to look for.
    if (!frame || frame->LinkId() < 0 || !frame->Parent()) {
        out << m_picture;
        return out;
    }
    for (CFrame* copy : std::as_const(frame->Parent()->Frames())) {
        if (copy->LinkId() != frame->LinkId())
            continue;
        CFrame* holder = copy;
        // value() gives null when a copy has fewer members, and that copy is then skipped.
        if (member >= 0)
            holder = copy->Content() ? copy->Content()->Frames().value(member) : nullptr;
        // In its own ungrouped frame the chosen picture is taken as it is, since it need not be
        // the first one there.
        if (CGraphic* g = copy == frame && member < 0 ? m_picture : firstPicture(holder))
            out << g;
    }
    // Whatever the search found, the chosen picture is in the list.
    if (!out.contains(m_picture))
        out << m_picture;
    return out;
}

void CGraphicColoursDlg::setDrawnColour(int index, int colour)
{
    for (CGraphic* g : Pictures()) {
        // A copy may have a shorter map than the chosen picture, even an empty one.
        if (index >= g->m_colourMap.size())
            continue;
        g->m_colourMap[index].second = colour;
        g->m_bColourMapChanged = !g->m_bColourMapChanged;
    }
}

bool CGraphicColoursDlg::OnSwatch(int index)
{
    if (index < 0 || index >= ShownSwatches())
        return false;
    // The red frame goes whether a colour is chosen or not; both ways out redraw the swatches.
    m_nHighlighted = -1;
    int colour = 0;
    if (!m_app.AskColour(&colour)) {
        showSwatches();
        return false;
    }
    m_bChanged = true;
    setDrawnColour(index, colour);
    m_view->Refresh();
    m_view->viewport()->update();
    showSwatches();
    return true;
}

void CGraphicColoursDlg::HighlightColour(int colour)
{
    m_nHighlighted = -1;
    const int n = ShownSwatches();
    for (int k = 0; k < n; ++k) {
        // Keeps the upper five bits of each channel: 0x1234FF and 0x1030F8 both become 0x1030F8
        // and match. The first match wins, and with none no swatch is framed.
        if ((m_picture->m_colourMap.at(k).second & 0xF8F8F8) == (colour & 0xF8F8F8)) {
            m_nHighlighted = k;
            break;
        }
    }
    showSwatches();
}

void CGraphicColoursDlg::reject()
{
    // Every colour back, in the picture and its copies.
    for (CGraphic* g : Pictures()) {
        // Each copy receives the chosen picture's saved pairs, as far as its own map reaches.
        for (int i = 0; i < qMin(g->m_colourMap.size(), m_saved.size()); ++i)
            g->m_colourMap[i] = m_saved.at(i);
        g->m_bColourMapChanged = !g->m_bColourMapChanged;
    }
    m_view->CloseColoursPalette();
}

void CGraphicColoursDlg::accept()
{
    // With no colour chosen there is nothing to keep, so this ends as a cancel.
    if (!m_bChanged) {
        reject();
        return;
    }
    // The view keeps the new colours as a picture of their own and closes
    // the palette.
    m_view->RecolourSelectedPictures();
}

#include "moc_CGraphicColoursDlg.cpp"
