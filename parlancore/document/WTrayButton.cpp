/*
 * Gives a tray cell its own class name in the factory and its own default look.
 */
#include "WTrayButton.h"

#include "WDrawableFactory.h"
#include "WLogger.h"
#include "WTracer.h"
#include "WXmlSettings.h"

namespace {
WDrawable* createWTrayButton(QObject* parent) { return new WTrayButton(parent); }
// Initialising this constant is what registers the class; its value is not used.
const bool registeredWTrayButton =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WTrayButton"), createWTrayButton);
} // namespace

// In this body virtual calls already reach this class's writeHardDefaults(), which they would not
// while WTrayCell is being constructed.
WTrayButton::WTrayButton(QObject* parent) : WTrayCell(parent)
{
    Q_UNUSED(registeredWTrayButton)
    readDefaults();
}

WTrayButton::~WTrayButton() = default;

void WTrayButton::writeHardDefaults()
{
    W_TRACER(WLogger::GUI)(WLogger::Warning,
                           "WTrayButton: writing hard defaults. Check defaults code if this is not first time run.");
    writeDefault("borderWidth", QStringLiteral("3"));
    writeDefault("lineThickness", QStringLiteral("5"));
    writeDefault("cornerRadius", QStringLiteral("100"));
    writeDefault("internalSpace", QStringLiteral("5"));
    // Alpha 0 makes the border invisible, so the opaque dark blue line is the edge that shows.
    writeDefault("borderColor", WXmlSettings::colorToString(QColor(0, 0, 255, 0)));
    writeDefault("lineColor", WXmlSettings::colorToString(QColor(0, 0, 150, 255)));
    writeDefault("bgColor", WXmlSettings::colorToString(QColor(100, 100, 255, 255)));
    writeDefault("linkedBgColor", WXmlSettings::colorToString(QColor(200, 255, 200, 255)));
}

#include "moc_WTrayButton.cpp"
