/*
 * Lets the user rearrange the F12 choice numbers of one word's entries, working on m_group rather
 * than on the page's list. A move button runs ApplyMove, which takes the numbers out of m_group,
 * has CF12Order change them and, if they changed, stores them and refills the list box. Choosing a
 * row calls the preview with the matching page row. The caller picks up the result through Group()
 * once the dialog is accepted.
 */
#include "CF12OrderDlg.h"
#include "CF12Order.h"
#include "CListOperations.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

CF12OrderDlg::CF12OrderDlg(const CWordlist& group, int firstRow, QWidget* parent)
    : QDialog(parent)
    , m_group(group)
    , m_firstRow(firstRow)
{
    setWindowTitle(QStringLiteral("Definir el Orden con F12"));
    auto* layout = new QGridLayout(this);
    auto* text = new QLabel(QStringLiteral(
        "Use esto para definir el orden con F12. Ningún número significa que ésta es la imagen que aparece al "
        "escribir. Un valor 1 significa que hay que presionar una vez F12 para cambiar a esta imagen. Un valor 2 "
        "significa que hay que presionar dos veces, etc."));
    text->setWordWrap(true);
    layout->addWidget(text, 0, 0, 1, 2);
    m_list = new QListWidget;
    layout->addWidget(m_list, 1, 0, 5, 1);
    const struct {
        const char* caption;
        Move move;
    } moves[] = {{"Mover para que aparezca con una F12 más", OneMore},
                 {"Mover para que aparezca con una F12 menos", OneFewer},
                 {"Mover para que sea la primera que aparece", MakeFirst},
                 {"Mover para que sea la última que aparece", MakeLast}};
    int row = 1;
    for (const auto& m : moves) {
        auto* b = new QPushButton(QString::fromUtf8(m.caption));
        // Push buttons in a QDialog are auto-default unless told otherwise, so without this Enter
        // could press a move button.
        b->setAutoDefault(false);
        const Move move = m.move;
        connect(b, &QPushButton::clicked, this, [this, move] { ApplyMove(move); });
        layout->addWidget(b, row++, 1);
    }
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons, row, 1);
    // Rows here count from the start of the group: with m_firstRow 40, choosing row 2 previews
    // page row 42.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0 && m_preview)
            m_preview(m_firstRow + r);
    });
    fill(-1);
}

void CF12OrderDlg::fill(int current)
{
    // With signals blocked, rebuilding the rows and choosing the current one does not set off the
    // preview.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (int i = 0; i < m_group.Count(); ++i)
        m_list->addItem(CListOperations::RowText(m_group.At(i)));
    if (current >= 0)
        m_list->setCurrentRow(current);
}

void CF12OrderDlg::ApplyMove(Move move)
{
    const int s = m_list->currentRow();
    if (s < 0)
        return;
    // The moves work on the whole choice values, as the numbers shown.
    QList<int> values;
    for (int i = 0; i < m_group.Count(); ++i)
        values << m_group.At(i).m_nChoice;
    bool changed = false;
    switch (move) {
    case OneMore: changed = CF12Order::OneMore(values, s); break;
    case OneFewer: changed = CF12Order::OneFewer(values, s); break;
    case MakeFirst: changed = CF12Order::MakeFirst(values, s); break;
    case MakeLast: changed = CF12Order::MakeLast(values, s); break;
    }
    if (!changed)
        return;
    for (int i = 0; i < m_group.Count(); ++i)
        m_group.At(i).m_nChoice = values.at(i);
    // The moves change numbers, not positions, so entry s is still at row s and can be moved again
    // at once.
    fill(s);
}

#include "moc_CF12OrderDlg.cpp"
