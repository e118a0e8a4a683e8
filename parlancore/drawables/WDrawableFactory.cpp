#include "WDrawableFactory.h"
#include "WDrawable.h"

WDrawableFactory& WDrawableFactory::instance()
{
    static WDrawableFactory factory;
    return factory;
}

bool WDrawableFactory::registerDrawable(const QString& className, CreateFunction create)
{
    m_classes.insert(className, create);
    return true;
}

QPointer<WDrawable> WDrawableFactory::constructDrawable(const QString& className, QObject* parent) const
{
    const CreateFunction create = m_classes.value(className, nullptr);
    if (!create)
        return QPointer<WDrawable>();
    WDrawable* drawable = create(parent);
    if (!drawable)
        return QPointer<WDrawable>();
    drawable->reparent(parent);
    return QPointer<WDrawable>(drawable);
}

bool WDrawableFactory::isRegistered(const QString& className) const
{
    return m_classes.value(className, nullptr) != nullptr;
}

QStringList WDrawableFactory::registeredNames() const
{
    QStringList names = m_classes.keys();
    names.sort();
    return names;
}

QString WDrawableFactory::userCommandKey(const QString& className)
{
    return QStringLiteral("nsUserCommand") + QStringLiteral("::") + className;
}
