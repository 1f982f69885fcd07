/*
 * Gives the panel the tool bar role in accessibility, through a factory that the first panel
 * constructed installs once for the whole process; other objects get no interface from it.
 */
#include "ToolBarPanel.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface *toolBarInterface(const QString &className, QObject *object) {
    if (className != QLatin1String("TToolBarPanel") || !object || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::ToolBar);
}

} // namespace

TToolBarPanel::TToolBarPanel(QWidget *parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(toolBarInterface);
        return true;
    }();
    (void)installed;
}
