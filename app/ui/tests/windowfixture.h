// A started application on a folder of copied corpus drawings, with its own settings file and
// temporary root, for the window's widget and screenshot tests.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>

#include "app/ui/mainframe.h"
#include "app/ui/viewerapp.h"
#include "tests/corpusfiles.h"

class CWindowFixture : public testing::Test {
protected:
    // Copies the first count JWW drawings of the corpus (false when there are none).
    bool CopyDrawings(size_t count)
    {
        const auto files = CorpusFiles("jww", {".jww"});
        if (files.empty())
            return false;
        std::filesystem::create_directories(Folder());
        for (size_t i = 0; i < files.size() && i < count; ++i)
            std::filesystem::copy_file(files[i], Folder() / files[i].filename());
        return true;
    }

    std::filesystem::path Folder() const { return std::filesystem::path(m_dir.path().toStdString()) / "drawings"; }
    std::string SettingsPath() const { return m_dir.path().toStdString() + "/Zumira6.conf"; }
    // Hidden, so that the tree never shows the private temporary folder with its changing name.
    std::string TempRoot() const
    {
        const std::string root = m_dir.path().toStdString() + "/.tmp";
        std::filesystem::create_directories(root);
        return root;
    }

    // Writes settings before the start: "Section/Key=value" lines of the INI file.
    void WriteSettings(const std::string& text)
    {
        std::ofstream(SettingsPath()) << text;
    }

    // Starts on the folder and waits for the first page.
    void Start(const tagAPPSTART& extra = {})
    {
        tagAPPSTART start = extra;
        start.strSettingsPath = SettingsPath();
        start.strCommandLine = Folder().string();
        start.strTempRoot = TempRoot();
        // One root, the test's own folder, so that the tree is the same on every machine.
        if (!start.volumes)
            start.volumes = [root = m_dir.path().toStdString() + "/"] {
                return std::vector<tagVOLUME>{{root, "ホーム", EVolumeKind::Home, 0}};
            };
        m_app = std::make_unique<CViewerApp>(start);
        QSignalSpy loaded(m_app.get(), &CViewerApp::pageLoaded);
        ASSERT_TRUE(m_app->InitInstance());
        ASSERT_TRUE(loaded.count() > 0 || loaded.wait(20000));
        m_app->GetMainFrame()->resize(1024, 700);
        WaitIdle();
    }

    // Runs the command and waits until the page it loads (if any) is shown.
    void Run(int id)
    {
        QSignalSpy loaded(m_app.get(), &CViewerApp::pageLoaded);
        m_app->GetMainFrame()->ExecuteCommand(id);
        WaitIdle(&loaded);
    }

    void WaitIdle(QSignalSpy* loaded = nullptr)
    {
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::processEvents();
        while ((m_app->IsLoading() || (loaded && loaded->isEmpty() && timer.elapsed() < 300)) && timer.elapsed() < 20000)
            QTest::qWait(10);
        QCoreApplication::processEvents();
    }

    QString PaneText(EStatusPane pane) const { return m_app->GetMainFrame()->GetStatusBar()->GetPaneText(pane); }

    void TearDown() override
    {
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CViewerApp> m_app;
};
