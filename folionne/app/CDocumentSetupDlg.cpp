/*
 * Builds the dialog in which the orientation is chosen from two radio buttons, whose group ids
 * serve as the index that goes in and comes out. Both push buttons end the dialog as accepted, so
 * a caller tells them apart by the paper size flag, which only RequestPaperSize sets.
 */
#include "CDocumentSetupDlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CDocumentSetupDlg::CDocumentSetupDlg(QWidget* parent)
    : QDialog(parent), m_orientation(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Configurar documento"));
    // No close box: the dialog ends with its buttons or Escape.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    auto* box = new QGroupBox(QStringLiteral("Orientación"));
    auto* radios = new QVBoxLayout(box);
    const QString texts[2] = {QStringLiteral("Vertical"), QStringLiteral("Horizontal")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(texts[i]);
        // Explicit ids, 0 and 1: without them the group would give the buttons negative ids of its
        // own, and SetOrientation(1) would find none.
        m_orientation->addButton(b, i);
        radios->addWidget(b);
    }
    auto* text = new QLabel(QStringLiteral("Si desea utilizar un tamaño de papel no europeo (por ejemplo, papel legal estadounidense), o "
                                           "volver a tamaños \"A\", pinche en el botón siguiente."));
    text->setWordWrap(true);
    auto* paper = new QPushButton(QStringLiteral("Establecer tamaño de papel"));
    auto* ok = new QPushButton(QStringLiteral("Aceptar"));
    ok->setDefault(true);
    connect(paper, &QPushButton::clicked, this, &CDocumentSetupDlg::RequestPaperSize);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(text);
    layout->addWidget(paper);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    layout->addLayout(row);
}

void CDocumentSetupDlg::SetOrientation(int index)
{
    // An index other than 0 or 1 finds no button and leaves the choice as it is.
    if (QAbstractButton* b = m_orientation->button(index))
        b->setChecked(true);
}

int CDocumentSetupDlg::Orientation() const
{
    // Gives -1 until a button is checked; the constructor checks none, so SetOrientation comes
    // first.
    return m_orientation->checkedId();
}

void CDocumentSetupDlg::RequestPaperSize()
{
    m_bPaperSize = true;
    accept();
}

#include "moc_CDocumentSetupDlg.cpp"
