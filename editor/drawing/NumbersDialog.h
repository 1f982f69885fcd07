#pragma once
// A small dialog of whole numbers, each on a row with its label: Edit >
// Repeat's count and step, View > Grid Spacing's spacing. It opens without
// blocking (open()); the editor reads the numbers once it is accepted.

#include <QDialog>
#include <QMap>

class QFormLayout;
class QSpinBox;

class TNumbersDialog : public QDialog {
    Q_OBJECT
public:
    TNumbersDialog(const QString &title, QWidget *parent = nullptr);

    // A number's row: its spin box is named `name`, its label (with its access key) is `label`.
    QSpinBox *AddNumber(const char *name, const QString &label, int least, int most, int value, bool pixels);
    int Number(const char *name) const;

private:
    QFormLayout *m_form = nullptr;
    QMap<QString, QSpinBox *> m_numbers;
};
