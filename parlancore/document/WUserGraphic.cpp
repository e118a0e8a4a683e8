/*
 * Adds one flag, symbolGraphic, to a graphic and carries it through saving, loading and copying,
 * each time after the base class has done its part.
 */
#include "WUserGraphic.h"

#include "WDrawableFactory.h"
#include "WXmlSerializer.h"

namespace {
WDrawable* createWUserGraphic(QObject* parent) { return new WUserGraphic(parent); }
const bool registeredWUserGraphic =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WUserGraphic"), createWUserGraphic);
} // namespace

WUserGraphic::WUserGraphic(QObject* parent) : WGraphic(parent) { Q_UNUSED(registeredWUserGraphic) }

void WUserGraphic::saveData(WXmlSerializer& s) const
{
    WGraphic::saveData(s);
    s.addDataItem(QStringLiteral("symbolGraphic"), m_symbolGraphic);
}

bool WUserGraphic::loadData(WXmlSerializer& s)
{
    const bool ok = WGraphic::loadData(s);
    s.loadDataItem(QStringLiteral("symbolGraphic"), m_symbolGraphic);
    // The result is that of the base class alone, whether or not the flag was read.
    return ok;
}

void WUserGraphic::copyContents(const WDrawable* source)
{
    WGraphic::copyContents(source);
    // A source of another class leaves the flag as it was.
    if (auto* other = qobject_cast<const WUserGraphic*>(source))
        m_symbolGraphic = other->m_symbolGraphic;
}

#include "moc_WUserGraphic.cpp"
