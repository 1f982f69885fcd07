#pragma once
// What the window tests share: answered dialogs, a settings folder of their
// own, and the controls found by their names.

#include "Dialogs.h"
#include "NoteEdit.h"
#include "PdbBuilder.h"
#include "PictureView.h"
#include "strtst.h"

#include <QAction>
#include <QStringList>
#include <QTreeWidget>

// Answers every box and dialog as told and records what was asked.
class TFakeDialogs final : public TDialogs {
public:
    bool confirmAnswer = true;
    TSaveAnswer saveAnswer = TSaveAnswer::Cancel;
    QStringList saveQuestions;
    QString openAnswer;
    QString pictureAnswer;
    QString textAnswer;
    QString itemFileAnswer;
    QStringList itemFileSuggestions;
    QStringList saveAnswers; // taken one per dialog; empty: cancelled
    QStringList importAnswer;
    std::optional<TPictureChoice> pictureChoiceAnswer = TPictureChoice{};
    QList<TPictureChoice> pictureChoicesOffered;
    QString exportFolderAnswer;
    QStringList confirms, informs, errors;
    QStringList openInitialPaths, saveInitialPaths;

    bool Confirm(QWidget *, const QString &text) override {
        confirms << text;
        return confirmAnswer;
    }
    void Inform(QWidget *, const QString &text) override { informs << text; }
    TSaveAnswer AskToSave(QWidget *, const QString &text) override {
        saveQuestions << text;
        return saveAnswer;
    }
    void ShowError(QWidget *, const QString &text) override { errors << text; }
    QString OpenFileName(QWidget *, const QString &initialPath) override {
        openInitialPaths << initialPath;
        return openAnswer;
    }
    QString OpenPictureName(QWidget *) override { return pictureAnswer; }
    QString SaveItemFileName(QWidget *, const QString &suggested, bool) override {
        itemFileSuggestions << suggested;
        return itemFileAnswer;
    }
    QString AskText(QWidget *, const QString &, const QString &, const QString &) override {
        return textAnswer;
    }
    QStringList OpenItemFileNames(QWidget *) override { return importAnswer; }
    std::optional<TPictureChoice> AskPictureChoice(QWidget *, const TPictureChoice &initial) override {
        pictureChoicesOffered << initial;
        return pictureChoiceAnswer;
    }
    QString ExportFolderName(QWidget *) override { return exportFolderAnswer; }
    QString SaveFileName(QWidget *, const QString &initialPath) override {
        saveInitialPaths << initialPath;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
};

// The window with its fake dialogs and its controls.
struct TWindow {
    TFakeDialogs dialogs;
    TForm1 form;

    TWindow() { form.SetDialogs(&dialogs); }

    TQuilloDrawingDB &db() { return form.QuilloDrawingDB1(); }
    QTreeWidget *tree() { return form.findChild<QTreeWidget *>(QStringLiteral("TreeView1")); }
    TNoteEdit *memo() { return form.findChild<TNoteEdit *>(QStringLiteral("Memo1")); }
    TPictureView *image() { return form.findChild<TPictureView *>(QStringLiteral("Image1")); }
    QAction *action(const char *name) { return form.findChild<QAction *>(QString::fromLatin1(name)); }
    QTreeWidgetItem *drawings() { return tree()->topLevelItem(0); }
    QTreeWidgetItem *notes() { return tree()->topLevelItem(1); }
    bool memoShown() { return memo()->isVisibleTo(&form); }

    // Opens the file through File > Open, answering the dialog with its path.
    void open(const QString &path) {
        dialogs.openAnswer = path;
        action("Open1")->trigger();
    }
    void select(QTreeWidgetItem *node) { tree()->setCurrentItem(node); }
    int nodeIndex(QTreeWidgetItem *node) { return node->data(0, Qt::UserRole).toInt(); }
};
