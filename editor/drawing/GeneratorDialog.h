#pragma once
// Picture > Insert: the small dialog of one template generator (lined paper,
// a grid, dots, a checklist, a calendar, storyboard frames). Its defaults
// already make a useful template, so OK alone inserts one; each change of a
// value is announced at once, so that the drawing editor shows the result on
// the canvas while the dialog is open.

#include "Generators.h"

#include <QDialog>
#include <QLocale>
#include <QMap>

#include <functional>

class QFormLayout;
class QCheckBox;
class QComboBox;
class QSpinBox;

enum class TGeneratorKind { Lines, Grid, Dots, Checklist, Calendar, Frames };

class TGeneratorDialog : public QDialog {
    Q_OBJECT
public:
    // target: the size of the rectangle the template goes into, the selection's
    // where intoSelection, else the whole drawing's.
    TGeneratorDialog(TGeneratorKind kind, QSize target, bool intoSelection, QWidget *parent = nullptr);

    // The generator's name as the user reads it: the dialog's title and the step it makes.
    static QString StepName(TGeneratorKind kind);
    // The name its values are remembered under (not translated).
    static QString SettingsName(TGeneratorKind kind);
    // The language of the program's translation, which a calendar's month and weekday names are in.
    static QLocale CalendarLocale();

    TGeneratorKind Kind() const { return m_kind; }
    // The generator with the values shown now.
    Generators::TGenerator Generator() const { return m_read(); }

    // The values to remember, by their controls' names (a calendar's month and
    // year are not among them: it opens on the current month).
    QMap<QString, int> Values() const;
    // Puts remembered values back: each only into a control of that name,
    // brought within the control's range; others are left out.
    void SetValues(const QMap<QString, int> &values);

signals:
    // A value changed: Generator() gives another template.
    void GeneratorChanged();

private:
    // A number's spin box, and one on a row of its own with its label.
    QSpinBox *NewNumber(const char *name, const QString &accessibleName, int least, int most, int value,
                        bool pixels);
    QSpinBox *Number(const char *name, const QString &label, int least, int most, int value,
                     bool pixels = true);
    // Two numbers on one row ("rows x columns"), the label's key going to the first.
    void Pair(const QString &label, QSpinBox *first, QSpinBox *second);
    QCheckBox *NewCheck(const char *name, const QString &text, bool on);
    QCheckBox *Check(const char *name, const QString &text, bool on);
    // A check box with the number it switches on, on one row.
    void Switched(QCheckBox *check, QSpinBox *number);
    QComboBox *Choice(const char *name, const QString &label, const QStringList &items, int index);
    // A control whose value is not remembered.
    static void Forgotten(QWidget *control);

    void BuildLines();
    void BuildGrid();
    void BuildDots();
    void BuildChecklist();
    void BuildCalendar();
    void BuildFrames();

    TGeneratorKind m_kind;
    QFormLayout *m_form = nullptr;
    std::function<Generators::TGenerator()> m_read;
};
