#pragma once
#include <QFileSystemModel>
#include <QHash>
#include <QPersistentModelIndex>

// The folders and pictures the picture browser shows: each picture gets a
// short readable name (its gloss from the language's gloss file, else its
// file name without extension, lower case, at most 25 characters), folders
// show their own picture and the decoration of folders and files is a
// picture path that the thumbnail delegate renders.
class WFileBrowserModel : public QFileSystemModel
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled)
public:
    static constexpr int maxNameLength = 25;

    explicit WFileBrowserModel(QObject* parent = nullptr);
    ~WFileBrowserModel() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Does nothing: the browser's proxy orders the items (by their shown
    // names, folders first). Sorting here as well re-sorted the whole
    // folder after every batch the listing thread delivered, and each time
    // the proxy and the view threw their order and layout away.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    void setRootPathForRefresh(const QString& path);
    QString refreshRootPath() const { return m_refreshRoot; }

    virtual QString getFolderThumbnailPath(const QString& folder) const;
    virtual QString getGlossedFilename(const QString& path, bool forDisplay) const;

    // Reads a gloss file: "key<TAB>gloss" per line (a line without a tab is
    // both key and gloss). Returns the number of glosses held.
    int loadGlosses(const QString& fileName);
    // The folder whose pictures the glosses name (the maker's pictures).
    void setGlossRoot(const QString& folder) { m_glossRoot = folder; }
    QString defaultFolderPicture() const { return m_defaultFolderPicture; }

private:
    QString m_defaultFolderPicture;
    QString m_glossRoot;
    QHash<QString, QString> m_glosses;
    bool m_enabled = true;
    QString m_refreshRoot;
    // Names already worked out, by item (display and tool-tip forms): the
    // browser's sorting asks for them many times while a folder loads.
    mutable QHash<const void*, QString> m_displayNames;
    mutable QHash<const void*, QString> m_toolTips;
    // The picture path each item shows (a folder's own picture is looked
    // for on disk once).
    mutable QHash<const void*, QString> m_decorations;
};
