#pragma once
// Small drawables and a stand-in for the application's managers, shared by
// the drawable tests.
#include "WDrawable.h"
#include "WDrawableServices.h"

#include <QColor>
#include <QPointer>
#include <QUndoStack>
#include <QImage>
#include <QKeyEvent>
#include <QStringList>
#include <functional>

// A drawable that fills its content rectangle with one colour and records
// the gestures it is offered.
class WTestBox : public WDrawable
{
    Q_OBJECT
public:
    explicit WTestBox(QObject* parent = nullptr, QColor colour = Qt::red, QSize content = QSize());
    QSize contentsSize() const override;
    void drawContents(QPainter& painter) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WTestBox(parent); }
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    void copyContents(const WDrawable* source) override;

    bool clicked(const QPoint& p, Qt::MouseButton b, ModifierState m) override;
    bool doubleClicked(const QPoint& p, Qt::MouseButton b, ModifierState m) override;
    bool dragged(const QPoint& p, const QPoint& press, Qt::MouseButton b, ModifierState m) override;
    bool wheelled(const QPoint& p, Qt::MouseButton b, ModifierState m, int delta) override;
    void inputText(const QString& input, int key) override;

    QColor colour;
    QSize content;
    int paints = 0;
    bool takes = true; // answer of the gesture handlers
    // Run when the box is told a gesture ended (a click with no button).
    std::function<void()> onGestureEnd;
    // One line per gesture: "click 3,4 b1", "drag 5,6 from 3,4 b0" ...
    QStringList log;
    // Shared by all boxes: the order in which they were offered gestures.
    static QStringList& order();
};

// Records what the widget asks of the managers; answers as configured.
class WFakeServices : public WDrawableServices
{
public:
    WFakeServices();
    ~WFakeServices() override;
    void action(QUndoCommand* command) override;
    void macroBegin(const QString& text) override { calls << "macroBegin"; Q_UNUSED(text) }
    void macroEnd() override { calls << "macroEnd"; }
    void setSelected(WDrawable* d, bool, bool) override { selected = d; }
    void deselect(WDrawable* d) override { if (!d) selected = nullptr; }
    bool processInput(QKeyEvent* e) override;
    bool shiftPressed() const override { return shift; }
    int interactMode() const override { return mode; }
    WDrawable* firstTextInputParent() override { return textTarget; }
    bool isSpeaking() const override { return speaking; }
    bool hasWorkspace() const override { return environment; }
    bool ownedByEnvironment(const QObject*) const override { return environment; }
    // The environment's own handling of a release: runs onRelease when set
    // and answers whether it took the release.
    bool environmentMouseRelease(const QObject*, Qt::MouseButton, const QPoint&) override
    {
        return onRelease ? onRelease() : false;
    }
    // The selection's frame, when one is set, takes clicks on it first.
    QObject* handleClick(WDrawableWidget& widget, const QPoint& pos, Qt::MouseButton b, int m) override;
    QObject* decorations(WDrawable* d) override;

    QPointer<class WDecorations> frame;
    // Commands go on this stack (which runs them) instead of running alone.
    QUndoStack undoStack;
    bool useUndoStack = false;

    QStringList calls;
    // (type, key, text, count) of each key the input manager saw.
    QStringList keys;
    bool consumeKeys = false;
    bool shift = false;
    bool speaking = false;
    bool environment = true;
    std::function<bool()> onRelease;
    int mode = 1;
    WDrawable* textTarget = nullptr;
    WDrawable* selected = nullptr;
    int actions = 0;
};

namespace WTestImages {
// Counts the pixels of two images that differ by more than tolerance in
// any channel; sizes must match (else -1).
int differingPixels(const QImage& a, const QImage& b, int tolerance);
// Compares with a reference image in the test folder; with the environment
// variable PARLANCE_WRITE_REFERENCES set the image is written instead.
bool matchesReference(const QImage& image, const QString& name, int tolerance, int allowedPixels,
                      QString* message);
}
