#pragma once
// THelpScreen: the help window with the getting-started text. Created once and
// shown modally from the Help menu. The text can be edited; edits last until
// the program ends. Enter in the text starts a new line; OK closes the window
// with the result Accepted, its close box with Rejected, and both only hide it.

#include <QDialog>

class QPushButton;
class QTextEdit;

class THelpScreen : public QDialog {
    Q_OBJECT
public:
    explicit THelpScreen(QWidget *parent = nullptr);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    QTextEdit *RichEdit1 = nullptr;
    QPushButton *BitBtn1 = nullptr;
};
