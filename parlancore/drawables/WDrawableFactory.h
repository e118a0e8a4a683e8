#pragma once
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

class WDrawable;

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
class WDrawableFactory
{
public:
    using CreateFunction = WDrawable* (*)(QObject* parent);

    // The one factory of the process, created on first use (so it exists
    // whichever unit's static initialisation asks first).
    static WDrawableFactory& instance();

    // Stores the creation function of a class name, replacing an earlier
    // one of the same name. Always true.
    bool registerDrawable(const QString& className, CreateFunction create);

    // A new drawable of the registered class, given the parent; null when
    // the name is not registered or the creation function gave nothing.
    QPointer<WDrawable> constructDrawable(const QString& className, QObject* parent) const;

    bool isRegistered(const QString& className) const;
    QStringList registeredNames() const;

    // "nsUserCommand::" + class name: the key of a user command.
    static QString userCommandKey(const QString& className);

private:
    WDrawableFactory() = default;
    WDrawableFactory(const WDrawableFactory&) = delete;
    WDrawableFactory& operator=(const WDrawableFactory&) = delete;

    QHash<QString, CreateFunction> m_classes;
};
