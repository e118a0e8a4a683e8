#pragma once
#include <QPointer>
#include <QWidget>

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;

// A chooser of one fixed folder's files: pick one (open) or type a new name
// (save). The list is built anew at every show the program causes.
class WSimpleFileWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(WidgetType type READ type WRITE setType)
    Q_PROPERTY(QString targetDirectory READ targetDirectory WRITE setTargetDirectory)
    Q_PROPERTY(QString fileFilter READ fileFilter WRITE setFileFilter)
    Q_PROPERTY(QSize listIconSize READ listIconSize WRITE setListIconSize)
public:
    enum WidgetType { Open = 0, Save = 1 };
    Q_ENUM(WidgetType)

    explicit WSimpleFileWidget(QWidget* parent = nullptr);
    ~WSimpleFileWidget() override;

    WidgetType type() const { return m_type; }
    void setType(WidgetType type);
    QString targetDirectory() const { return m_targetDirectory; }
    void setTargetDirectory(const QString& folder) { m_targetDirectory = folder; }
    QString fileFilter() const { return m_fileFilter; }
    void setFileFilter(const QString& filter) { m_fileFilter = filter; }
    QSize listIconSize() const;
    void setListIconSize(const QSize& size);
    // The folder joined directly with the name, or empty without a name.
    QString selectedFile() const;
    QListView* listView() const { return m_list; }
    QLineEdit* nameEdit() const { return m_name; }
    QFileSystemModel* model() const { return m_model; }

public slots:
    void refreshDisplay();
    void listSelectionChanged(const QModelIndex& newSelection);

protected:
    void showEvent(QShowEvent* event) override;
    void createModel();

private:
    WidgetType m_type = Open;
    QString m_targetDirectory;
    QString m_fileFilter;
    QPointer<QFileSystemModel> m_model;
    QListView* m_list;
    QLineEdit* m_name;
};
