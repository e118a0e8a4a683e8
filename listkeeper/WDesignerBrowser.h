#pragma once

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QModelIndex;
class QRadioButton;
class QStandardItemModel;
class QTreeView;

// The designer: the picture folders as a tree (graphics or qualifiers) and
// the pictures of the chosen folder. Choosing a picture shows it in the
// previewer (as the main picture, or in qualifier mode at the previewer's
// chosen position); Add makes entries of the selected pictures.
class WDesignerBrowser : public QWidget
{
    Q_OBJECT
public:
    enum DesignerMode { Graphics = 0, Qualifiers = 1 };
    explicit WDesignerBrowser(QWidget* parent = nullptr);

    void setFolderModel(QStandardItemModel* model);
    bool graphicMode() const;
    QTreeView* folderView() const { return m_tree; }
    QListWidget* pictureList() const { return m_pictures; }
    // Shows the folder that holds a picture path (marker form) and selects
    // the picture.
    bool revealPicture(const QString& path);

signals:
    void currentSelected(const QString& name, const QString& filePath, int mode);
    void clearInformation(int mode);
    void modeChanged();

public slots:
    void add();
    void cleanPreviewer();

private slots:
    void folderChosen(const QModelIndex& index);
    void pictureChosen(QListWidgetItem* item);

private:
    QRadioButton* m_graphics;
    QRadioButton* m_qualifiers;
    QTreeView* m_tree;
    QListWidget* m_pictures;
};
