#pragma once
// TAboutBox: the about window. Shows the program's picture, name and version
// and a link to the maker's web site. Created once and shown modally from the
// Help menu; OK (or Enter) closes it with the result Accepted, its close box
// with Rejected, and both only hide it.

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class TUrlLabel;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    QFrame *Panel1 = nullptr;
    QLabel *ProgramIcon = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *Copyright = nullptr;
    QPushButton *OKButton = nullptr;
    TUrlLabel *UrlLabel1 = nullptr;
};
