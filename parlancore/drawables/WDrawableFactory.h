#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

class WDrawable;
class WDrawableWidget;

// Creates drawables (and user commands, which are drawables) by the class
// name stored in documents, environments, clipboard and drag data. Every
// class that can appear in stored data registers a creation function when
// the library is loaded:
//
//     static WDrawable* createWGrid(QObject* parent) { return new WGrid(parent); }
//     static const bool registeredWGrid =
//         WDrawableFactory::instance().registerDrawable(QStringLiteral("WGrid"), createWGrid);
//
// User commands register under WDrawableFactory::userCommandKey("WLinkCommand").
//
// The factory also gives every drawable its identifier and finds live
// drawables by it, and keeps the drawables not yet released for drawing:
// building a large tree costs no screen work until its widget paints.
class WDrawableFactory : public QObject
{
    Q_OBJECT
public:
    using CreateFunction = WDrawable* (*)(QObject* parent);

    // The one factory of the process, created on first use (so it exists
    // whichever unit's static initialisation asks first).
    static WDrawableFactory& instance();

    // Stores the creation function of a class name, replacing an earlier
    // one of the same name. Always true.
    bool registerDrawable(const QString& className, CreateFunction create);
    // True when the name was registered.
    bool unregisterDrawable(const QString& className);

    // A new drawable of the registered class, given the parent; null when
    // the name is not registered or the creation function gave nothing.
    QPointer<WDrawable> constructDrawable(const QString& className, QObject* parent) const;

    bool isRegistered(const QString& className) const;
    QStringList registeredNames() const;

    // "nsUserCommand::" + class name: the key of a user command.
    static QString userCommandKey(const QString& className);

    // Identifiers. A new drawable gets a fresh one (and is unrendered),
    // entered in the table only once it is handed out (publishGUID, from
    // WDrawable::guid), unless another live drawable holds it by then; a
    // loaded drawable may move to its saved one when no live drawable has it
    // or the one that has it gave it up (WDrawable::withdrawIdentifiers). A
    // drawable that gave its identifier up is not found by it.
    void assignGUID(WDrawable* drawable, QUuid& guid);
    void publishGUID(WDrawable* drawable, const QUuid& guid);
    // `known`: the old identifier is in the table.
    bool reassignGUID(WDrawable* drawable, const QUuid& oldGuid, const QUuid& newGuid, bool known = true);
    QPointer<WDrawable> getDrawableByGUID(const QUuid& guid) const;
    // Takes an identifier out of the table while it still names the
    // drawable: a drawable kept a while after it left every view gives its
    // identifier up first, and one made meanwhile with the same identifier
    // (a picture put back) keeps it when the old one is deleted.
    void forget(const QUuid& guid, const WDrawable* drawable);
    // A drawable counted as drawn without a paint (WDrawable::clearUnrenderedFlag)
    // is no longer waiting for one.
    void forgetUnrendered(const WDrawable* drawable);
    int unrenderedCount() const { return m_unrenderedCount; }
    // A drawable waiting for its first paint went from one widget (or none)
    // to another: the paint of the new one releases it.
    void moveUnrendered(const WDrawable* drawable, const WDrawableWidget* from, const WDrawableWidget* to);

signals:
    void requestQueuedUnrenderedDrawableInvalidation(WDrawableWidget* widget);

public slots:
    // Releases the widget's unrendered drawables now: they become rendered
    // and invalidate their areas.
    void invalidateUnrenderedDrawables(WDrawableWidget* widget);
    // The same on a later pass of the event loop; any number of requests
    // before it cost one release.
    void queueUnrenderedDrawableInvalidation(WDrawableWidget* widget);

private:
    WDrawableFactory();
    WDrawableFactory(const WDrawableFactory&) = delete;
    WDrawableFactory& operator=(const WDrawableFactory&) = delete;

    QHash<QString, CreateFunction> m_classes;
    QHash<QUuid, QPointer<WDrawable>> m_drawables;
    // The drawables waiting for their first paint, by the widget they are
    // in (null: none), kept so as their widget changes: a paint takes its
    // widget's and walks none of the others (the pages of a long document
    // made before they are shown). Each leaves at the latest when it goes;
    // a widget's entry goes with its last drawable.
    QHash<const WDrawableWidget*, QSet<const WDrawable*>> m_unrendered;
    int m_unrenderedCount = 0;
    QSet<WDrawableWidget*> m_queuedWidgets;
    bool m_connected = false;
};
