#pragma once
// RzToolbar1: the row of tool buttons along the top of the window. Its buttons
// sit at fixed places on a plain widget; to assistive technology it is a tool
// bar all the same, named by its accessible name.

#include <QWidget>

class TToolBarPanel : public QWidget {
    Q_OBJECT
public:
    explicit TToolBarPanel(QWidget *parent = nullptr);
};
