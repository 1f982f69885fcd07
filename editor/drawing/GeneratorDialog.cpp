/*
 * Builds a dialog in which the values of one kind of generated picture are set. The constructor
 * picks one Build method by kind; that method adds its controls to m_form and leaves in m_read a
 * function that turns their current values into a TGenerator. Each control gets its starting value
 * first and is then connected to GeneratorChanged, so setting up the dialog announces nothing
 * while later changes do. Values and SetValues carry the controls' state out and back in as
 * integers keyed by object name, which makes those names and the order of each choice's items part
 * of what is stored.
 */
#include "GeneratorDialog.h"

#include "DrawingEditor.h"
#include "OnScreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>

using namespace Generators;

namespace {

// Controls whose value is not to be kept carry this property, false.
constexpr char RememberedProperty[] = "remembered";

// A control without an object name has no key to be stored under, so it does not count. One that
// was never marked counts as remembered; only an explicit false takes it out.
bool remembered(const QWidget *control) {
    const QVariant mark = control->property(RememberedProperty);
    return !control->objectName().isEmpty() && (!mark.isValid() || mark.toBool());
}

// Turns a form label into a name without access key or closing colon, for use as an accessible
// name: "&Spacing:" becomes "Spacing". Every ampersand goes, but just one colon, and only at the
// end.
QString plain(QString text) {
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

// A calendar's weekday names in the calendar's language, Monday first: short
// ("Mon", "Mo") or a letter each.
std::array<std::u32string, 7> weekdayNames(bool letters) {
    // Qt numbers the days from 1 for Monday to 7 for Sunday, so day - 1 is the index and Monday
    // lands at 0.
    const QLocale locale = TGeneratorDialog::CalendarLocale();
    std::array<std::u32string, 7> names;
    for (int day = 1; day <= 7; ++day)
        names[static_cast<std::size_t>(day - 1)] =
            locale.standaloneDayName(day, letters ? QLocale::NarrowFormat : QLocale::ShortFormat)
                .toStdU32String();
    return names;
}

// Makes one line of all seven names, such as "Mon Tue Wed Thu Fri Sat Sun", used as a sample of
// each form in the weekday names choice.
QString joined(const std::array<std::u32string, 7> &names) {
    QStringList list;
    for (const std::u32string &name : names)
        list << QString::fromStdU32String(name);
    return list.join(QLatin1Char(' '));
}

} // namespace

// The translated name of the kind, also used as the window title. The switch has no default, so a
// compiler that checks switches over enums can report a kind that was added without a case; a
// value outside the enum gives an empty string.
QString TGeneratorDialog::StepName(TGeneratorKind kind) {
    switch (kind) {
    case TGeneratorKind::Lines:
        return tr("Lines");
    case TGeneratorKind::Grid:
        return tr("Grid");
    case TGeneratorKind::Dots:
        return tr("Dots");
    case TGeneratorKind::Checklist:
        return tr("Checklist");
    case TGeneratorKind::Calendar:
        return tr("Calendar");
    case TGeneratorKind::Frames:
        return tr("Frames");
    }
    return {};
}

// The same words as StepName but never translated, so that the dialog's object name stays the same
// whatever the user's language. Changing one of these strings changes that object name.
QString TGeneratorDialog::SettingsName(TGeneratorKind kind) {
    switch (kind) {
    case TGeneratorKind::Lines:
        return QStringLiteral("Lines");
    case TGeneratorKind::Grid:
        return QStringLiteral("Grid");
    case TGeneratorKind::Dots:
        return QStringLiteral("Dots");
    case TGeneratorKind::Checklist:
        return QStringLiteral("Checklist");
    case TGeneratorKind::Calendar:
        return QStringLiteral("Calendar");
    case TGeneratorKind::Frames:
        return QStringLiteral("Frames");
    }
    return {};
}

// The translation names its own language; without one the program speaks English.
QLocale TGeneratorDialog::CalendarLocale() {
    // Without a translation tr returns its source text, "en", which gives the English locale. The
    // second argument is a note for the translator and never shows.
    return QLocale(tr("en", "The locale name of this translation's language: a calendar's month and weekday "
                            "names are taken in it"));
}

TGeneratorDialog::TGeneratorDialog(TGeneratorKind kind, QSize target, bool intoSelection, QWidget *parent)
    : QDialog(parent), m_kind(kind) {
    // The kind is part of the object name, so the dialogs of two kinds can be told apart by name,
    // for example GeneratorDialog_Grid and GeneratorDialog_Dots.
    setObjectName(QStringLiteral("GeneratorDialog_") + SettingsName(kind));
    setWindowTitle(StepName(kind));
    auto *layout = new QVBoxLayout(this);
    auto *where = new QLabel(
        intoSelection
            ? tr("Into the selection, %1 \u00D7 %2 pixels").arg(target.width()).arg(target.height())
            : tr("Into the whole drawing, %1 \u00D7 %2 pixels").arg(target.width()).arg(target.height()),
        this);
    where->setObjectName(QStringLiteral("GeneratorArea"));
    layout->addWidget(where);
    // The values scroll where the screen is too small for them; the buttons stay in sight.
    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("GeneratorValues"));
    area->setAccessibleName(tr("Values"));
    area->setFrameShape(QFrame::NoFrame);
    // The values widget is stretched to the width of the area instead of keeping its own size, and
    // scrolls only when the area is smaller than it needs.
    area->setWidgetResizable(true);
    auto *values = new QWidget(area);
    // The form has to exist before the switch below, because the Build methods add their rows to
    // m_form.
    m_form = new QFormLayout(values);
    m_form->setContentsMargins(0, 0, 0, 0);
    switch (kind) {
    case TGeneratorKind::Lines:
        BuildLines();
        break;
    case TGeneratorKind::Grid:
        BuildGrid();
        break;
    case TGeneratorKind::Dots:
        BuildDots();
        break;
    case TGeneratorKind::Checklist:
        BuildChecklist();
        break;
    case TGeneratorKind::Calendar:
        BuildCalendar();
        break;
    case TGeneratorKind::Frames:
        BuildFrames();
        break;
    }
    // Given its widget once the rows are in: the area takes the size it asks for then.
    area->setWidget(values);
    layout->addWidget(area, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("GeneratorButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // A window is first sized to at most two thirds of the screen: the values ask for their whole
    // size, as far as the screen has room beside the rest of the dialog, a title bar and, where
    // they must scroll, a scroll bar.
    const QScreen *screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    // The available geometry leaves out task bars and docks. With no screen at all, 640 by 480 is
    // assumed.
    const QSize room = screen ? screen->availableGeometry().size() : QSize(640, 480);
    const QSize wanted = values->sizeHint();
    // All that the dialog needs apart from the values: its whole size hint less the scroll area's
    // own, plus the width of a scroll bar and two lines of text in height as an allowance for the
    // title bar.
    const QSize besides = layout->sizeHint() - area->sizeHint() +
                          QSize(style()->pixelMetric(QStyle::PM_ScrollBarExtent), 2 * fontMetrics().height());
    // The minimum is the wanted size cut to the room left over, and never below 0. With room for
    // 1024 by 600, 60 by 160 taken by the rest and values that want 300 by 500, it becomes 300 by
    // 440: full width, scrolling in height.
    area->setMinimumSize(std::clamp(room.width() - besides.width(), 0, wanted.width()),
                         std::clamp(room.height() - besides.height(), 0, wanted.height()));
    // Comes last, since the dialog's size depends on the rows and on the minimum size just set.
    KeepOnScreen(this);
}

// Makes a spin box without adding it to the form, for callers that place it themselves in a pair
// or beside a check box. Number is the variant that adds a row of its own.
QSpinBox *TGeneratorDialog::NewNumber(const char *name, const QString &accessibleName, int least, int most,
                                      int value, bool pixels) {
    auto *box = new QSpinBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(accessibleName);
    // The range goes in before the value: a new spin box runs from 0 to 99 and would cut a year
    // such as 2025 down to 99.
    box->setRange(least, most);
    box->setValue(value);
    if (pixels)
        box->setSuffix(tr(" px", "pixels, after a number"));
    // Connected after the starting value is set, so that GeneratorChanged does not fire for it.
    connect(box, &QSpinBox::valueChanged, this, &TGeneratorDialog::GeneratorChanged);
    return box;
}

// The label keeps its ampersand, as addRow makes the box the label's buddy and the access key then
// moves the focus to it. The accessible name is the label without these marks.
QSpinBox *TGeneratorDialog::Number(const char *name, const QString &label, int least, int most, int value,
                                   bool pixels) {
    QSpinBox *box = NewNumber(name, plain(label), least, most, value, pixels);
    m_form->addRow(label, box);
    return box;
}

// Puts two boxes on one row with a multiplication sign between them. A form row that holds a
// layout gets no buddy by itself, so the caption is made here and tied to the first box, otherwise
// its access key would lead nowhere.
void TGeneratorDialog::Pair(const QString &label, QSpinBox *first, QSpinBox *second) {
    auto *row = new QHBoxLayout;
    row->addWidget(first);
    row->addWidget(new QLabel(QStringLiteral("\u00D7"), this));
    row->addWidget(second);
    row->addStretch(1);
    auto *caption = new QLabel(label, this);
    caption->setBuddy(first);
    m_form->addRow(caption, row);
}

// Like NewNumber, leaves the placing to the caller, and connects only after the starting state is
// set.
QCheckBox *TGeneratorDialog::NewCheck(const char *name, const QString &text, bool on) {
    auto *box = new QCheckBox(text, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(on);
    connect(box, &QCheckBox::toggled, this, &TGeneratorDialog::GeneratorChanged);
    return box;
}

// The box carries its own text, so it takes a row across both columns of the form.
QCheckBox *TGeneratorDialog::Check(const char *name, const QString &text, bool on) {
    QCheckBox *box = NewCheck(name, text, on);
    m_form->addRow(box);
    return box;
}

// The number counts only while its box is checked.
void TGeneratorDialog::Switched(QCheckBox *check, QSpinBox *number) {
    // The connection reacts only to later changes, so the starting state is set by hand. A
    // disabled number keeps its value, which is still read by m_read and stored by Values. The
    // check box itself takes the label's place in the row.
    number->setEnabled(check->isChecked());
    connect(check, &QCheckBox::toggled, number, &QWidget::setEnabled);
    m_form->addRow(check, number);
}

// The item's index is the value that is read and stored, so the order of the items must match what
// the caller makes of the index. Adding the items and choosing the first one happen before the
// connection and announce nothing.
QComboBox *TGeneratorDialog::Choice(const char *name, const QString &label, const QStringList &items,
                                    int index) {
    auto *box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(plain(label));
    box->addItems(items);
    box->setCurrentIndex(index);
    connect(box, &QComboBox::currentIndexChanged, this, &TGeneratorDialog::GeneratorChanged);
    m_form->addRow(label, box);
    return box;
}

// Marks a control that both Values and SetValues pass over. It still counts in m_read like any
// other.
void TGeneratorDialog::Forgotten(QWidget *control) {
    control->setProperty(RememberedProperty, false);
}

// A default-constructed TLines supplies the starting values. The style's items must stand in the
// order of TRuleStyle, because the index is cast straight to it.
void TGeneratorDialog::BuildLines() {
    const TLines d;
    QSpinBox *spacing = Number("Spacing", tr("&Spacing:"), 2, 140, d.Spacing);
    QSpinBox *first = Number("First", tr("&First line at row:"), 0, 139, d.First, false);
    QSpinBox *left = Number("LeftMargin", tr("&Left margin:"), 0, 159, d.LeftMargin);
    QSpinBox *right = Number("RightMargin", tr("&Right margin:"), 0, 159, d.RightMargin);
    QComboBox *style =
        Choice("Style", tr("S&tyle:"), {tr("Solid"), tr("Dotted"), tr("Dashed")}, static_cast<int>(d.Style));
    // Captures the control pointers by value, so the function stays usable after this method
    // returns, for as long as the controls live. The values are read afresh at each call.
    m_read = [=] {
        return TGenerator{TLines{spacing->value(), first->value(), left->value(), right->value(),
                                 static_cast<TRuleStyle>(style->currentIndex())}};
    };
}

// Both ways of dividing keep their values side by side, and the mode says which pair counts. The
// mode's items must stand in the order of TGridMode, as the index is cast to it and compared with
// it.
void TGeneratorDialog::BuildGrid() {
    const TGrid d;
    QComboBox *mode = Choice("Mode", tr("&Divide by:"), {tr("Rows and columns"), tr("Cell size")},
                             static_cast<int>(d.Mode));
    QSpinBox *rows = NewNumber("Rows", tr("Rows"), 1, 70, d.Rows, false);
    QSpinBox *columns = NewNumber("Columns", tr("Columns"), 1, 80, d.Columns, false);
    Pair(tr("&Rows \u00D7 columns:"), rows, columns);
    QSpinBox *cellWidth = NewNumber("CellWidth", tr("Cell width"), 2, 160, d.CellWidth, true);
    QSpinBox *cellHeight = NewNumber("CellHeight", tr("Cell height"), 2, 140, d.CellHeight, true);
    Pair(tr("Cell &size:"), cellWidth, cellHeight);
    QCheckBox *headerRow = NewCheck("HeaderRow", tr("A &header row, high:"), d.HeaderRow);
    QSpinBox *headerHeight = NewNumber("HeaderHeight", tr("Header row height"), 2, 139, d.HeaderHeight, true);
    Switched(headerRow, headerHeight);
    QCheckBox *headerColumn = NewCheck("HeaderColumn", tr("A header col&umn, wide:"), d.HeaderColumn);
    QSpinBox *headerWidth = NewNumber("HeaderWidth", tr("Header column width"), 2, 159, d.HeaderWidth, true);
    Switched(headerColumn, headerWidth);
    QCheckBox *frame = Check("Frame", tr("An outer &frame"), d.Frame);
    // Only the values that count are open to change.
    const auto enable = [=] {
        const bool byCount = mode->currentIndex() == static_cast<int>(TGridMode::Count);
        rows->setEnabled(byCount);
        columns->setEnabled(byCount);
        cellWidth->setEnabled(!byCount);
        cellHeight->setEnabled(!byCount);
    };
    // Called once by hand, since the connection below acts only when the mode changes later.
    enable();
    connect(mode, &QComboBox::currentIndexChanged, this, enable);
    // Every field is filled whatever the mode or the header boxes say; Mode, HeaderRow and
    // HeaderColumn go along to tell which of the values count.
    m_read = [=] {
        TGrid grid;
        grid.Mode = static_cast<TGridMode>(mode->currentIndex());
        grid.Rows = rows->value();
        grid.Columns = columns->value();
        grid.CellWidth = cellWidth->value();
        grid.CellHeight = cellHeight->value();
        grid.HeaderRow = headerRow->isChecked();
        grid.HeaderHeight = headerHeight->value();
        grid.HeaderColumn = headerColumn->isChecked();
        grid.HeaderWidth = headerWidth->value();
        grid.Frame = frame->isChecked();
        return TGenerator{grid};
    };
}

// The offsets start with a maximum of one less than the default spacing, and the connection below
// keeps that rule as the spacing changes. With spacing 10 and an offset of 9, going to spacing 4
// lowers the maximum to 3, and the spin box pulls the offset down to 3, which fires
// GeneratorChanged again.
void TGeneratorDialog::BuildDots() {
    const TDots d;
    QSpinBox *spacing = Number("Spacing", tr("&Spacing:"), 2, 80, d.Spacing);
    QSpinBox *x = Number("OffsetX", tr("First dot at &column:"), 0, d.Spacing - 1, d.OffsetX, false);
    QSpinBox *y = Number("OffsetY", tr("First dot at &row:"), 0, d.Spacing - 1, d.OffsetY, false);
    // The first dot lies within the first spacing: further in, it would only move the grid by a whole step.
    connect(spacing, &QSpinBox::valueChanged, this, [x, y](int value) {
        x->setMaximum(value - 1);
        y->setMaximum(value - 1);
    });
    m_read = [=] { return TGenerator{TDots{spacing->value(), x->value(), y->value()}}; };
}

// Three plain rows, with no value depending on another. The initializer in m_read follows the
// order of TChecklist's fields: rows, box size, rule.
void TGeneratorDialog::BuildChecklist() {
    const TChecklist d;
    QSpinBox *rows = Number("Rows", tr("&Rows:"), 1, 70, d.Rows, false);
    QSpinBox *box = Number("BoxSize", tr("&Box size:"), 3, 40, d.BoxSize);
    QCheckBox *rule = Check("Rule", tr("A &line to write on in each row"), d.Rule);
    m_read = [=] { return TGenerator{TChecklist{rows->value(), box->value(), rule->isChecked()}}; };
}

// Month and weekday names are taken in the language of the translation, while the first day of the
// week comes from the user's locale. Month, weekday and Qt's day numbers count from 1 and the
// choices from 0, hence the shifts by one here and in m_read.
void TGeneratorDialog::BuildCalendar() {
    const QLocale names = CalendarLocale();
    const QDate today = QDate::currentDate();
    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months << names.standaloneMonthName(month);
    QComboBox *month = Choice("Month", tr("&Month:"), months, today.month() - 1);
    QSpinBox *year = Number("Year", tr("&Year:"), 1, 9999, today.year(), false);
    // A year is no amount: written without a group separator ("2025", not "2,025").
    year->setGroupSeparatorShown(false);
    // Month and year are not remembered, so a new dialog starts at today's date and SetValues does
    // not overwrite it with an older one.
    Forgotten(month);
    Forgotten(year);
    QStringList days;
    for (int day = 1; day <= 7; ++day)
        days << names.standaloneDayName(day);
    // The week starts where the user's own locale starts it.
    QComboBox *first = Choice("FirstWeekday", tr("&Weeks start on:"), days, QLocale().firstDayOfWeek() - 1);
    // The two items are samples of the names themselves. Their order matters: m_read takes index 1
    // as the one-letter form.
    QComboBox *nameForm = Choice("WeekdayNames", tr("Weekday &names:"),
                                 {joined(weekdayNames(false)), joined(weekdayNames(true))}, 0);
    QStringList fontNames;
    const std::vector<const PixelText::TPixelFont *> &fonts = PixelText::Fonts();
    // The names come with a menu item's access key, whose ampersand would show as a plain
    // character in a combo box.
    for (const PixelText::TPixelFont *font : fonts)
        fontNames << TDrawingEditor::FontName(*font).remove(QLatin1Char('&'));
    // The font found under "fixed" is preselected, or the first in the list where there is none.
    const auto fixed = std::find(fonts.begin(), fonts.end(), PixelText::FindFont("fixed"));
    QComboBox *font = Choice("Font", tr("&Font:"), fontNames,
                             fixed == fonts.end() ? 0 : static_cast<int>(fixed - fonts.begin()));
    QCheckBox *title = Check("Title", tr("The month and year as a &title"), true);
    // Although fonts is a reference, capturing it by value copies the vector into the function.
    // Only the pointers are copied, so the fonts themselves must live as long as the dialog.
    m_read = [=] {
        TCalendar calendar;
        calendar.Year = year->value();
        calendar.Month = month->currentIndex() + 1;
        calendar.FirstWeekday = first->currentIndex() + 1;
        calendar.WeekdayNames = weekdayNames(nameForm->currentIndex() == 1);
        // A combo box without a choice reports -1, which becomes 0 here, and the next line holds
        // the index to the last font. This relies on the list having at least one font.
        const auto index = static_cast<std::size_t>(std::max(font->currentIndex(), 0));
        calendar.Font = fonts[std::min(index, fonts.size() - 1)];
        // Unchecked, the title stays as TCalendar leaves it. Checked, it is the month's full name
        // and the year, such as "March 2025", with the name in the same language as the weekdays.
        if (title->isChecked())
            calendar.Title = tr("%1 %2", "a calendar's title: the month's name, the year")
                                 .arg(CalendarLocale().standaloneMonthName(calendar.Month))
                                 .arg(calendar.Year)
                                 .toStdU32String();
        return TGenerator{calendar};
    };
}

// Built like the grid, with paired counts and a number that follows its check box. The initializer
// in m_read must keep the order of TFrames' fields, since rows, columns and gap are all integers
// and a swap would still compile.
void TGeneratorDialog::BuildFrames() {
    const TFrames d;
    QSpinBox *rows = NewNumber("Rows", tr("Rows"), 1, 35, d.Rows, false);
    QSpinBox *columns = NewNumber("Columns", tr("Columns"), 1, 40, d.Columns, false);
    Pair(tr("&Rows \u00D7 columns:"), rows, columns);
    QSpinBox *gap = Number("Gap", tr("&Gap:"), 0, 40, d.Gap);
    QCheckBox *caption = NewCheck("Caption", tr("A &caption under a rule, high:"), d.Caption);
    QSpinBox *captionHeight = NewNumber("CaptionHeight", tr("Caption height"), 2, 70, d.CaptionHeight, true);
    Switched(caption, captionHeight);
    m_read = [=] {
        return TGenerator{TFrames{rows->value(), columns->value(), gap->value(), caption->isChecked(),
                                  captionHeight->value()}};
    };
}

// Searches all descendants, as the controls sit inside the scroll area and not directly under the
// dialog. Named widgets of other types, such as the area label and the button box, match none of
// the casts and add nothing. Object names must differ within one kind, or a later control would
// replace an earlier one's value.
QMap<QString, int> TGeneratorDialog::Values() const {
    QMap<QString, int> values;
    for (const QWidget *control : findChildren<QWidget *>()) {
        if (!remembered(control))
            continue;
        if (const auto *spin = qobject_cast<const QSpinBox *>(control))
            values.insert(spin->objectName(), spin->value());
        else if (const auto *check = qobject_cast<const QCheckBox *>(control))
            values.insert(check->objectName(), check->isChecked() ? 1 : 0);
        else if (const auto *combo = qobject_cast<const QComboBox *>(control))
            values.insert(combo->objectName(), combo->currentIndex());
    }
    return values;
}

// Twice over: one value's range may follow another's (the first dot lies within the spacing),
// and the values come in the order of their names.
void TGeneratorDialog::SetValues(const QMap<QString, int> &values) {
    // Say the dialog stands at spacing 10 and the values hold OffsetX 15 and Spacing 20. OffsetX
    // comes first by name and is cut to 9; Spacing then raises the maximum to 19, and the second
    // pass sets OffsetX to 15.
    for (int pass = 0; pass < 2; ++pass)
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            // A name that matches no control is passed over, as is one marked as forgotten, so a
            // map with extra entries does no harm. Controls the map does not name keep their
            // present value.
            QWidget *control = findChild<QWidget *>(it.key());
            if (!control || !remembered(control))
                continue;
            // Setting a value goes through the same signals as a change by the user: dependent
            // ranges and enabled states follow, and GeneratorChanged fires for each control whose
            // value really changes.
            const int value = it.value();
            // A spin box brings the value within its range itself; a choice must name one of its items.
            if (auto *spin = qobject_cast<QSpinBox *>(control))
                spin->setValue(value);
            else if (auto *check = qobject_cast<QCheckBox *>(control))
                check->setChecked(value != 0);
            else if (auto *combo = qobject_cast<QComboBox *>(control);
                     combo && value >= 0 && value < combo->count())
                combo->setCurrentIndex(value);
        }
}
