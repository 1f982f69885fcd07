#pragma once
// What the window tests share: answered dialogs, a settings folder of their
// own, and the controls found by their names.

#include "Dialogs.h"
#include "ItemModel.h"
#include "NoteEdit.h"
#include "PdbBuilder.h"
#include "PictureView.h"
#include "strtst.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QStringList>
#include <QTreeView>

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
    QTreeView *tree() { return form.findChild<QTreeView *>(QStringLiteral("TreeView1")); }
    QAbstractItemModel *model() { return tree()->model(); }
    TNoteEdit *memo() { return form.findChild<TNoteEdit *>(QStringLiteral("Memo1")); }
    TPictureView *image() { return form.findChild<TPictureView *>(QStringLiteral("Image1")); }
    QAction *action(const char *name) { return form.findChild<QAction *>(QString::fromLatin1(name)); }
    // The two roots.
    QModelIndex drawings() { return model()->index(0, 0); }
    QModelIndex notes() { return model()->index(1, 0); }
    // The node selected: the current index of the selection the window keeps.
    QModelIndex current() { return tree()->selectionModel()->currentIndex(); }
    bool expanded(const QModelIndex &node) { return tree()->isExpanded(node); }
    void setExpanded(const QModelIndex &node, bool expanded) { tree()->setExpanded(node, expanded); }
    bool memoShown() { return memo()->isVisibleTo(&form); }

    // Opens the file through File > Open, answering the dialog with its path.
    void open(const QString &path) {
        dialogs.openAnswer = path;
        action("Open1")->trigger();
    }
    // Selects node as a click does.
    void select(const QModelIndex &node) { tree()->setCurrentIndex(node); }
    int nodeIndex(const QModelIndex &node) { return node.data(TItemModel::EntryIndexRole).toInt(); }
};

// A node's label, its row'th child and how many it has.
inline QString label(const QModelIndex &node) {
    return node.data().toString();
}
inline QModelIndex child(const QModelIndex &node, int row) {
    return node.model()->index(row, 0, node);
}
inline int childCount(const QModelIndex &node) {
    return node.model()->rowCount(node);
}
