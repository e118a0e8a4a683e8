/*
 * Runs queued lists of script instructions one after another. Each instruction is resolved to its
 * target objects by name and then sets a property, calls a method through Qt's meta-object system,
 * or pauses the thread. The queue and the busy flag are shared state: they keep a list that is
 * queued by a running instruction from starting in the middle of the current one. For a method
 * call, the script's values are converted to the declared parameter types and held in temporary
 * storage until the call returns.
 */
#include "WInstructionDispatcher.h"

#include "parlancore.h"

#include <QApplication>
#include <QBitArray>
#include <QBitmap>
#include <QBrush>
#include <QColor>
#include <QCursor>
#include <QDateTime>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QLine>
#include <QLocale>
#include <QMetaMethod>
#include <QMetaObject>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QPointer>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QSizePolicy>
#include <QTextFormat>
#include <QTextLength>
#include <QThread>
#include <QUrl>
#include <QWidget>

namespace {

// The types a method call can pass, with the names their arguments carry.
const char* argumentTypeName(int type)
{
    switch (type) {
    case QMetaType::Bool: return "bool";
    case QMetaType::Int: return "int";
    case QMetaType::UInt: return "unsigned int";
    case QMetaType::LongLong: return "qlonglong";
    case QMetaType::ULongLong: return "qulonglong";
    case QMetaType::Double: return "qreal";
    case QMetaType::QChar: return "QChar";
    case QMetaType::QVariantMap: return "QVariantMap";
    case QMetaType::QVariantList: return "QVariantList";
    case QMetaType::QString: return "QString";
    case QMetaType::QStringList: return "QStringList";
    case QMetaType::QByteArray: return "QByteArray";
    case QMetaType::QBitArray: return "QBitArray";
    case QMetaType::QDate: return "QDate";
    case QMetaType::QTime: return "QTime";
    case QMetaType::QDateTime: return "QDateTime";
    case QMetaType::QUrl: return "QUrl";
    case QMetaType::QLocale: return "QLocale";
    case QMetaType::QRect: return "QRect";
    case QMetaType::QRectF: return "QRectF";
    case QMetaType::QSize: return "QSize";
    case QMetaType::QSizeF: return "QSizeF";
    case QMetaType::QLine: return "QLine";
    case QMetaType::QLineF: return "QLineF";
    case QMetaType::QPoint: return "QPoint";
    case QMetaType::QPointF: return "QPointF";
    case QMetaType::QFont: return "QFont";
    case QMetaType::QPixmap: return "QPixmap";
    case QMetaType::QBrush: return "QBrush";
    case QMetaType::QColor: return "QColor";
    case QMetaType::QPalette: return "QPalette";
    case QMetaType::QIcon: return "QIcon";
    case QMetaType::QImage: return "QImage";
    case QMetaType::QPolygon: return "QPolygon";
    case QMetaType::QRegion: return "QRegion";
    case QMetaType::QBitmap: return "QBitmap";
    case QMetaType::QCursor: return "QCursor";
    case QMetaType::QSizePolicy: return "QSizePolicy";
    case QMetaType::QKeySequence: return "QKeySequence";
    case QMetaType::QPen: return "QPen";
    case QMetaType::QTextLength: return "QTextLength";
    case QMetaType::QTextFormat: return "QTextFormat";
    // A null name makes variantToArgument pass an empty argument and create no storage.
    default: return nullptr;
    }
}

QObject* applicationObject()
{
    // The program's own object is preferred; the plain Qt application object serves when there is
    // none.
    if (parlancore::pcl)
        return parlancore::pcl;
    return QCoreApplication::instance();
}

// Resets the busy flag however the running list ends.
class BusyGuard
{
public:
    explicit BusyGuard(bool& busy) : m_busy(busy) { m_busy = true; }
    ~BusyGuard() { m_busy = false; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

private:
    bool& m_busy;
};

} // namespace

WInstructionDispatcher::WInstructionDispatcher(parlancore* application) : QObject(application)
{
    // Registering the list type under its name lets it travel as an argument of queued calls.
    qRegisterMetaType<WInstructionList>("WInstructionList");
}

WInstructionDispatcher::~WInstructionDispatcher() = default;

QList<QObject*> WInstructionDispatcher::findTargets(QObject* self, const QString& name)
{
    QList<QObject*> targets;
    if (name == QLatin1String("_self")) {
        if (self)
            targets.append(self);
        return targets;
    }
    QObject* application = applicationObject();
    if (name == QLatin1String("_library")) {
        if (application)
            targets.append(application);
        return targets;
    }
    // An empty name would match every object.
    if (name.isEmpty() || !application)
        return targets;

    targets = application->findChildren<QObject*>(name);
    // Windows usually have no parent, so a search below the application object does not reach
    // their contents. The list of top-level widgets exists only with a QApplication, hence the
    // cast.
    if (qobject_cast<QApplication*>(application)) {
        const QWidgetList topLevels = QApplication::topLevelWidgets();
        for (QWidget* topLevel : topLevels)
            targets += topLevel->findChildren<QObject*>(name);
    }
    return targets;
}

void WInstructionDispatcher::executeInstructions(WInstructionList instructions)
{
    // When idle, the list has been run by the time this returns. When a list is already running,
    // the new one waits: if A queues B and C, the order is the rest of A, then B, then C.
    m_queue.enqueue(instructions);
    executeNextList();
}

void WInstructionDispatcher::executeNextList()
{
    // A list queued from inside a running instruction is taken up by the
    // loop already running.
    if (m_busy)
        return;
    // Made only after the busy check: a guard in the nested call would clear the flag on return
    // while the outer loop is still running.
    BusyGuard busy(m_busy);
    while (!m_queue.isEmpty()) {
        // Taken out of the queue as a copy, so lists added meanwhile do not disturb the iterator.
        const WInstructionList list = m_queue.dequeue();
        WInstructionList::const_iterator it = list.constBegin();
        // The call itself advances the iterator; without that step this loop would not end.
        while (it != list.constEnd())
            executeInstruction(it);
    }
}

void WInstructionDispatcher::executeInstruction(WInstructionList::const_iterator& it)
{
    const WInstruction instruction = *it;
    const QString command = instruction.command();
    const QList<QVariant> arguments = instruction.arguments();

    if (command == QLatin1String("setProperty")) {
        // Reading with value() gives an empty variant for a missing argument, so a short
        // instruction does not read past the end. A missing property name ends up empty and the
        // instruction does nothing.
        const QByteArray property = arguments.value(0).toString().toLatin1();
        if (!property.isEmpty()) {
            // An earlier target's change may destroy a later one.
            const QList<QObject*> found = findTargets(instruction.self(), instruction.target());
            const QList<QPointer<QObject>> targets(found.cbegin(), found.cend());
            for (const QPointer<QObject>& target : targets) {
                if (target)
                    target->setProperty(property.constData(), arguments.value(1));
            }
        }
    } else if (command == QLatin1String("callMethod")) {
        // Guarded for the same reason as above: a called method may destroy a later target.
        const QList<QObject*> found = findTargets(instruction.self(), instruction.target());
        const QList<QPointer<QObject>> targets(found.cbegin(), found.cend());
        for (const QPointer<QObject>& target : targets) {
            if (target)
                callMethod(target, arguments);
        }
    } else if (command == QLatin1String("sleep")) {
        // Really pauses the calling (GUI) thread: a thread cannot wait on
        // itself, so the plain sleep stands in for it.
        const int milliseconds = arguments.value(0).toInt();
        // The interface stands still meanwhile, as no events are handled. Text that is not a
        // number reads as 0 and is skipped, and a negative value must not reach the unsigned cast,
        // where it would become a huge wait.
        if (milliseconds > 0)
            QThread::msleep(static_cast<unsigned long>(milliseconds));
    }
    ++it;
}

void WInstructionDispatcher::callMethod(QObject* target, const QList<QVariant>& arguments)
{
    QList<QVariant> values = arguments;
    if (values.isEmpty())
        return;
    // The first argument is the method's name; without one there is nothing to call.
    const QByteArray methodName = values.takeFirst().toString().toLatin1();

    // The rest are pairs of a parameter type name and a value: taking out
    // the element at 0, then at 1, ... leaves the values behind.
    QStringList typeNames;
    // For the list int, 5, QString, hi: step 0 takes int and leaves 5, QString, hi; step 1 takes
    // QString and leaves 5, hi; then i is 2 and the loop ends.
    for (qsizetype i = 0; i < values.size(); ++i)
        typeNames.append(values.takeAt(i).toString());
    // Padded so that the loop over all argument places can index the values without checking the
    // size.
    while (values.size() < maxArguments)
        values.append(QVariant());

    // Brings the text into the form the meta-object stores, without needless spaces or const
    // references: "setRange(int, int)" becomes "setRange(int,int)". Otherwise the exact lookup
    // would miss the method.
    const QByteArray signature = QMetaObject::normalizedSignature(
        QString(QString::fromLatin1(methodName) + QLatin1Char('(') + typeNames.join(QStringLiteral(", "))
                + QLatin1Char(')'))
            .toLatin1()
            .constData());
    const QMetaObject* meta = target->metaObject();
    const int index = meta->indexOfMethod(signature.constData());
    // A method that is unknown, or declared with other parameter types, is passed over silently.
    if (index < 0)
        return;
    const QMetaMethod method = meta->method(index);

    QList<QByteArray> parameterTypes = method.parameterTypes();
    while (parameterTypes.size() < maxArguments)
        parameterTypes.append(QByteArray());

    // An entry that is not null marks a value created for this call, which must be destroyed below
    // with the same type.
    void* storage[maxArguments] = {};
    int storageTypes[maxArguments] = {};
    QGenericArgument argument[maxArguments];
    for (int i = 0; i < maxArguments; ++i) {
        if (parameterTypes.at(i).isEmpty())
            continue;
        // The type comes from the method's own declaration, so the value gets the layout the
        // method expects.
        storageTypes[i] = QMetaType::fromName(parameterTypes.at(i)).id();
        argument[i] = variantToArgument(storageTypes[i], values.at(i), &storage[i]);
    }

    // The method found is called itself: its declared types may be spelt
    // otherwise than the argument names (a qreal parameter is a double). A
    // parameter of a type not passed on has an empty argument, and a method
    // is never called with fewer arguments than it declares.
    method.invoke(target, Qt::DirectConnection, argument[0], argument[1], argument[2], argument[3], argument[4],
                  argument[5], argument[6], argument[7], argument[8], argument[9]);

    // The direct call has finished by now, so nothing reads the arguments any more. These values
    // came from QMetaType::create and do not free themselves.
    for (int i = 0; i < maxArguments; ++i) {
        if (storage[i])
            QMetaType(storageTypes[i]).destroy(storage[i]);
    }
}

QGenericArgument WInstructionDispatcher::variantToArgument(int type, const QVariant& value, void** storage)
{
    *storage = nullptr;
    const char* name = argumentTypeName(type);
    if (!name)
        return QGenericArgument();

    const QMetaType metaType(type);
    QVariant converted = value;
    // Numbers in instruction text are parsed as doubles, so a 3.0 meant for an int parameter
    // becomes 3 here.
    if (converted.metaType() != metaType)
        converted.convert(metaType);
    // A value that does not convert becomes the type's default.
    if (converted.metaType() != metaType)
        converted = QVariant(metaType);
    *storage = metaType.create(converted.constData());
    // The argument only points to the stored value, so the caller must keep it until the call is
    // over and then destroy it.
    return QGenericArgument(name, *storage);
}

// The meta-object code of this class, compiled with it.
#include "moc_WInstructionDispatcher.cpp"
