/*
 * A picture type that adds one saved flag to what its base class stores. The factory can create it
 * by name, because a creator is registered while the program's static objects are set up.
 */
#include "WUserGraphic.h"

#include "WDrawableFactory.h"
#include "WXmlSerializer.h"

namespace {
WDrawable* createWUserGraphic(QObject* parent) { return new WUserGraphic(parent); }
const bool registeredWUserGraphic =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WUserGraphic"), createWUserGraphic);
} // namespace

WUserGraphic::WUserGraphic(QObject* parent) : WGraphic(parent)
{
    Q_UNUSED(registeredWUserGraphic)
}

WUserGraphic::~WUserGraphic() = default;

void WUserGraphic::saveData(WXmlSerializer& s) const
{
    WGraphic::saveData(s);
    s.addDataItem(QStringLiteral("symbolGraphic"), m_symbolGraphic);
}

bool WUserGraphic::loadData(WXmlSerializer& s)
{
    // Both parts are read before the results are joined, so a failed picture does not keep the
    // flag from being read.
    const bool picture = WGraphic::loadData(s);
    const bool flag = s.loadDataItem(QStringLiteral("symbolGraphic"), m_symbolGraphic);
    return picture && flag;
}

void WUserGraphic::copyContents(const WDrawable* source)
{
    WGraphic::copyContents(source);
    if (auto* other = qobject_cast<const WUserGraphic*>(source))
        m_symbolGraphic = other->m_symbolGraphic;
}

// The meta-object code of this class, compiled with it.
#include "moc_WUserGraphic.cpp"
