/*
 * Holds the switch access state and turns timer ticks and outside calls into steps of the current
 * store. The store is known only as a QObject, so its methods are reached by name. A tick goes
 * from the timer through scanNext to the store's doScanNext, provided that switch mode and
 * interaction are on. A mode change reaches only the store set at that moment, so setCurrentStore
 * has to come before setAccessibilityMode. Settings travel to and from the application's settings
 * as text.
 */
#include "WAccessibilityManager.h"
#include "WServiceRegistry.h"

#include "WXmlSettings.h"

#include "PellixGuiApp.h"

#include <QMetaObject>
#include <QTimer>

const QString WAccessibilityManager::SETTINGS_KEY = QStringLiteral("/accessibility");
const QString WAccessibilityManager::SETTINGS_SUB_KEY = QStringLiteral("/accessibility/settings");

WAccessibilityManager* WAccessibilityManager::mgr()
{
    return WServiceRegistry::get<WAccessibilityManager>();
}

WAccessibilityManager::WAccessibilityManager(QObject* parent) : QObject(parent)
{
    // The timer is created stopped; it runs only once startTimer is called.
    auto* timer = new QTimer(this);
    timer->setInterval(DEFAULT_TIMER);
    connect(timer, &QTimer::timeout, this, &WAccessibilityManager::scanNext);
    m_timer = timer;
    // With any other parent the manager still works, but it does not follow the application's mode
    // changes by itself.
    if (auto* app = qobject_cast<PellixGuiApp*>(parent))
        connect(app, qOverload<>(&PellixGuiApp::applicationModeChanged), this,
                &WAccessibilityManager::applicationModeChanged);
}

WAccessibilityManager::~WAccessibilityManager() = default;

void WAccessibilityManager::setCurrentStore(QObject* store)
{
    // Held as a QPointer, so it turns null by itself when the environment destroys its store.
    m_store = store;
}

namespace {
// The store is an environment's, in a layer above: reached by name, and
// only for what it offers.
bool callStore(QObject* store, const char* name, int argument = -1)
{
    if (!store)
        return false;
    // A negative argument means the method takes none: -1 looks for "startScanning()", while mode
    // 1 looks for "setAccessibilityMode(int)". Looking first keeps invokeMethod from warning about
    // a store that lacks the method.
    const QByteArray signature = QByteArray(name) + (argument < 0 ? "()" : "(int)");
    if (store->metaObject()->indexOfMethod(signature.constData()) < 0)
        return false;
    // The direct connection runs the method before this returns. The result says that the call was
    // made, not what the method answered.
    return argument < 0 ? QMetaObject::invokeMethod(store, name, Qt::DirectConnection)
                        : QMetaObject::invokeMethod(store, name, Qt::DirectConnection, Q_ARG(int, argument));
}
} // namespace

void WAccessibilityManager::setAccessibilityMode(WAccessibilityManager::AccessibilityMode mode)
{
    m_mode = mode;
    // A store without a setAccessibilityMode(int) method gets the mode as a property instead.
    if (m_store && !callStore(m_store, "setAccessibilityMode", int(mode)))
        m_store->setProperty("accessibilityMode", int(mode));
    // The mode is already stored here, so listeners to the signal without arguments read the new
    // value; they hear of it before scanning starts or stops.
    emit accessibilityModeChanged(mode);
    emit accessibilityModeChanged();
    if (mode == SwitchUser) {
        startScanning();
        // Only single-switch use needs the timer, because there the steps are not made by a second
        // switch.
        if (m_singleSwitch)
            startTimer();
    } else {
        stopScanning();
        // Stopped whatever m_singleSwitch says, since the setting may have changed while the timer
        // ran.
        stopTimer();
    }
}

void WAccessibilityManager::announceMode()
{
    emit accessibilityModeChanged(m_mode);
    emit accessibilityModeChanged();
}

bool WAccessibilityManager::startScanning()
{
    return callStore(m_store, "startScanning");
}

bool WAccessibilityManager::stopScanning()
{
    return callStore(m_store, "stopScanning");
}

void WAccessibilityManager::scanNext()
{
    // Ticks may arrive while no store is set or interaction is paused; they are dropped, not kept
    // for later.
    if (m_store && m_mode == SwitchUser && m_interaction)
        QMetaObject::invokeMethod(m_store, "doScanNext");
}

void WAccessibilityManager::select()
{
    if (m_store && m_mode == SwitchUser && m_interaction)
        QMetaObject::invokeMethod(m_store, "doSelect");
}

bool WAccessibilityManager::setTimerInterval(int milliseconds)
{
    // Zero is refused too, because a QTimer with interval 0 fires on every pass of the event loop.
    if (!m_timer || milliseconds <= 0)
        return false;
    m_timer->setInterval(milliseconds);
    return true;
}

QTimer* WAccessibilityManager::scanTimer() const
{
    return m_timer;
}

int WAccessibilityManager::timerInterval() const
{
    // -1 cannot be mistaken for a real interval, as setTimerInterval accepts only values above 0.
    return m_timer ? m_timer->interval() : -1;
}

bool WAccessibilityManager::startTimer()
{
    // A timer without a usable interval does not run: say so.
    if (!m_timer)
        return false;
    // Starting a timer that already runs restarts it, so the next step comes a full interval from
    // now.
    m_timer->start();
    return m_timer->isActive();
}

bool WAccessibilityManager::stopTimer()
{
    if (!m_timer)
        return false;
    m_timer->stop();
    return !m_timer->isActive();
}

bool WAccessibilityManager::startInteraction()
{
    // With a single switch the interaction flag follows the timer: if the timer cannot start, the
    // flag keeps its old value and false is returned. With two switches there is no timer to wait
    // for and the flag alone decides.
    if (m_singleSwitch) {
        const bool started = startTimer();
        if (started)
            m_interaction = true;
        return started;
    }
    m_interaction = true;
    return true;
}

bool WAccessibilityManager::stopInteraction()
{
    if (m_singleSwitch) {
        const bool stopped = stopTimer();
        if (stopped)
            m_interaction = false;
        return stopped;
    }
    m_interaction = false;
    return true;
}

void WAccessibilityManager::setScanMode(ScanMode mode)
{
    m_scanMode = mode;
    emit scanModeChanged(mode);
}

void WAccessibilityManager::applicationModeChanged()
{
    // exists() is asked first because app() needs an application object. Leaving design mode does
    // not bring switch mode back.
    if (PellixGuiApp::exists() && PellixGuiApp::app().designMode())
        setAccessibilityMode(MouseUser);
}

void WAccessibilityManager::setKeys(int selectKey, int scanKey)
{
    m_selectKey = selectKey;
    m_scanKey = scanKey;
}

void WAccessibilityManager::setColors(const QColor& indicator, const QColor& busy)
{
    m_indicator = indicator;
    m_busy = busy;
}

bool WAccessibilityManager::saveDefaults()
{
    if (!parlancore::pcl)
        return false;
    WXmlSettings& settings = parlancore::pcl->settings();
    // The old record is removed before the key is opened, so no earlier value stays beside the new
    // ones.
    settings.removeLocalKey(SETTINGS_SUB_KEY);
    settings.setKey(SETTINGS_SUB_KEY);
    // Stored in seconds: an interval of 1500 ms is written as "1.5", and loadDefaults multiplies
    // it back to 1500.
    settings.writeLocalValue(QStringLiteral("scanRate"), QString::number(timerInterval() / 1000.0, 'g', 6));
    settings.writeLocalValue(QStringLiteral("auditoryScanOn"), m_auditoryScan ? QStringLiteral("1") : QStringLiteral("0"));
    settings.writeLocalValue(QStringLiteral("singleSwitch"), m_singleSwitch ? QStringLiteral("1") : QStringLiteral("0"));
    settings.writeLocalValue(QStringLiteral("scanMode"), QString::number(int(m_scanMode)));
    settings.writeLocalValue(QStringLiteral("scanIndicatorColor"), WXmlSettings::colorToString(m_indicator));
    settings.writeLocalValue(QStringLiteral("audioScanBusyColor"), WXmlSettings::colorToString(m_busy));
    settings.writeLocalValue(QStringLiteral("selectKey"), QString::number(m_selectKey));
    settings.writeLocalValue(QStringLiteral("scanKey"), QString::number(m_scanKey));
    return true;
}

bool WAccessibilityManager::loadDefaults()
{
    if (!parlancore::pcl)
        return false;
    WXmlSettings& settings = parlancore::pcl->settings();
    settings.setKey(SETTINGS_SUB_KEY);
    const QStringList keys{"scanRate", "auditoryScanOn", "singleSwitch", "scanMode",
                           "scanIndicatorColor", "audioScanBusyColor", "selectKey", "scanKey"};
    QStringList values;
    // All values are collected before the first is applied, so a missing or empty one leaves the
    // manager's settings as they were.
    for (const QString& key : keys) {
        const QString value = settings.readValue(key);
        if (value.isEmpty())
            return false;
        values.append(value);
    }
    // The values are taken by position, so this order must match the list of keys above. A rate of
    // "0" is refused by setTimerInterval and the current interval stays, while the remaining
    // settings are still applied.
    setTimerInterval(int(values.at(0).toDouble() * 1000));
    m_auditoryScan = values.at(1).toInt() != 0;
    // This sets the flag alone; the timer is neither started nor stopped until the next mode or
    // interaction change.
    m_singleSwitch = values.at(2).toInt() != 0;
    // Goes through the setter so that listeners get scanModeChanged, even when the mode read is
    // the one already in use.
    setScanMode(ScanMode(values.at(3).toInt()));
    setColors(WXmlSettings::stringToColor(values.at(4)), WXmlSettings::stringToColor(values.at(5)));
    setKeys(values.at(6).toInt(), values.at(7).toInt());
    return true;
}

// The meta-object code of this class, compiled with it.
#include "moc_WAccessibilityManager.cpp"
