#pragma once
#include "WCmdChangeGeometry.h"

namespace nsCmdContainer {

// A graphic inside a paragraph moved or resized: the paragraph's text flows
// round it again after each step. It merges only with the wrapable change
// before it.
class WCmdChangeWrapableGeometry : public WCmdChangeGeometry
{
public:
    WCmdChangeWrapableGeometry(WDrawable* drawable, const QRect& newGeometry);
    ~WCmdChangeWrapableGeometry() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdChangeWrapableGeometry"); }

private:
    static void rewrap(WDrawable* drawable);
};

} // namespace nsCmdContainer
