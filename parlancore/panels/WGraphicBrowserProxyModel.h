#pragma once
#include "WFileBrowserProxyModel.h"

#include <QStringList>

// The picture browser's proxy: folders and pictures only (by suffix, in any
// case), and metafiles only from the program's resource and picture folders
// and from symbol folders.
class WGraphicBrowserProxyModel : public WFileBrowserProxyModel
{
    Q_OBJECT
public:
    explicit WGraphicBrowserProxyModel(QObject* parent = nullptr);
    ~WGraphicBrowserProxyModel() override;

    // The picture files offered, by lower-case suffix.
    static const QStringList& pictureSuffixes();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
