#pragma once
// For the benchmarks that run the window: dialogs that ask nobody. Every
// question is answered Yes, Open with `path`, Import with `importPaths`, Find
// with `findText`, the picture choice as it stands; an error is kept.

#include "Dialogs.h"

class TBenchDialogs final : public TDialogs {
public:
    QString path;
    QStringList importPaths;
    QString findText;
    QString error;

    bool Confirm(QWidget *, const QString &) override { return true; }
    void Inform(QWidget *, const QString &) override {}
    TSaveAnswer AskToSave(QWidget *, const QString &) override { return TSaveAnswer::Discard; }
    void ShowError(QWidget *, const QString &text) override { error = text; }
    QString OpenFileName(QWidget *, const QString &) override { return path; }
    QString SaveFileName(QWidget *, const QString &) override { return {}; }
    QString OpenPictureName(QWidget *) override { return {}; }
    QString SaveItemFileName(QWidget *, const QString &, bool) override { return {}; }
    QString AskText(QWidget *, const QString &, const QString &, const QString &) override {
        return findText;
    }
    QStringList OpenItemFileNames(QWidget *) override { return importPaths; }
    std::optional<TPictureChoice> AskPictureChoice(QWidget *, const TPictureChoice &initial) override {
        return initial;
    }
    QString ExportFolderName(QWidget *) override { return {}; }
};
