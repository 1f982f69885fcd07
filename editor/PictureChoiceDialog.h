#pragma once
// File > Import's question for pictures: where a picture goes in the drawing
// and how it becomes one bit, the choices quillo-tool create takes as --fit
// and --dither.

#include "ItemFiles.h"

#include <QDialog>

class QComboBox;

class TPictureChoiceDialog : public QDialog {
    Q_OBJECT
public:
    explicit TPictureChoiceDialog(const TPictureChoice &initial, QWidget *parent = nullptr);
    TPictureChoice Choice() const;

private:
    QComboBox *m_placement;
    QComboBox *m_method;
};
