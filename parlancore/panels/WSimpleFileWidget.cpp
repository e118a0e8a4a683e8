/*
 * Lists the files of one folder and keeps the chosen or typed name in a line edit, from which
 * selectedFile() makes the path. Folder and filter are only stored when set; createModel() reads
 * them at the next show the program causes, so they are to be set before it.
 */
#include "WSimpleFileWidget.h"

#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QShowEvent>

WSimpleFileWidget::WSimpleFileWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WSimpleFileWidgetClass"));
    setWindowModality(Qt::WindowModal);
    resize(305, 416);
    auto* layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(6);
    layout->setContentsMargins(9, 9, 9, 9);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("listView"));
    auto* label = new QLabel(tr("Name: "), this);
    label->setObjectName(QStringLiteral("label"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("nameEdit"));
    layout->addWidget(m_list, 0, 0, 1, 2);
    layout->addWidget(label, 1, 0);
    layout->addWidget(m_name, 1, 1);
    // Comes last because setType() already uses the name field.
    setType(Open);
}

WSimpleFileWidget::~WSimpleFileWidget() = default;

void WSimpleFileWidget::setType(WidgetType type)
{
    m_type = type;
    setWindowTitle(type == Open ? tr("Open file") : tr("Save file"));
    m_name->setReadOnly(type == Open);
}

QSize WSimpleFileWidget::listIconSize() const
{
    return m_list->iconSize();
}

void WSimpleFileWidget::setListIconSize(const QSize& size)
{
    m_list->setIconSize(size);
    update();
}

QString WSimpleFileWidget::selectedFile() const
{
    // No separator is put in, so the folder must end with its own: "/docs/" and "a.txt" give
    // "/docs/a.txt".
    return m_name->text().isEmpty() ? QString() : m_targetDirectory + m_name->text();
}

void WSimpleFileWidget::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, as when a minimised window is restored: the
    // model and its filters are kept and only the folder is set again.
    if (event->spontaneous())
        refreshDisplay();
    else
        createModel();
    QWidget::showEvent(event);
    // Saving asks for a name: what the user types goes into it.
    if (!event->spontaneous() && m_type != Open)
        m_name->setFocus(Qt::OtherFocusReason);
}

void WSimpleFileWidget::createModel()
{
    delete m_model.data();
    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::Files);
    // Files that don't match the patterns are hidden rather than shown greyed out.
    m_model->setNameFilterDisables(false);
    // "*.txt *.csv" gives two patterns; an empty filter sets none, and every file is listed.
    const QStringList patterns = m_fileFilter.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!patterns.isEmpty())
        m_model->setNameFilters(patterns);
    m_list->setModel(m_model);
    if (!m_targetDirectory.isEmpty())
        m_list->setRootIndex(m_model->setRootPath(m_targetDirectory));
    // setModel() gives the view a new selection model, so this connection has to be made after it,
    // for each new model.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &WSimpleFileWidget::listSelectionChanged);
}

void WSimpleFileWidget::refreshDisplay()
{
    if (m_model && !m_targetDirectory.isEmpty()) {
        // Setting the root path the model already has does nothing, so it is moved away first.
        m_model->setRootPath(QString());
        m_list->setRootIndex(m_model->setRootPath(m_targetDirectory));
    }
}

void WSimpleFileWidget::listSelectionChanged(const QModelIndex& newSelection)
{
    m_name->setText(newSelection.data(Qt::DisplayRole).toString());
}

#include "moc_WSimpleFileWidget.cpp"
