#pragma once
#include "WFileBrowserProxyModel.h"

// The picture browser's proxy: metafiles are offered only from the
// program's resource and picture folders and from symbol folders.
class WGraphicBrowserProxyModel : public WFileBrowserProxyModel
{
    Q_OBJECT
public:
    explicit WGraphicBrowserProxyModel(QObject* parent = nullptr);
    ~WGraphicBrowserProxyModel() override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
