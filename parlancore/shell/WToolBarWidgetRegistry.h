#pragma once
#include <QHash>
#include <QString>

class QWidget;

// The registry of tool-bar widget classes: an action that names a widget
// class gets its tool-bar widget created through it. Filled when the
// library is loaded:
//
//     static QWidget* createCombo(QWidget* parent) { return new WToolBarFontComboBox(parent); }
//     static const bool registeredCombo =
//         WToolBarWidgetRegistry::registerWidget(QStringLiteral("WToolBarFontComboBox"), createCombo);
class WToolBarWidgetRegistry
{
public:
    using CreateFunction = QWidget* (*)(QWidget* parent);

    // Inserts a class name, replacing an earlier function of that name.
    // Always true.
    static bool registerWidget(const QString& className, CreateFunction create);
    // A new widget of the registered class with the parent; null when the
    // name is not registered or the function gave nothing.
    static QWidget* createWidget(const QString& className, QWidget* parent);

private:
    WToolBarWidgetRegistry() = delete;
};

// The table itself, created on first use and destroyed at unload.
QHash<QString, WToolBarWidgetRegistry::CreateFunction>& toolBarWidgetFactories();
