// The command text table: ordered rows and runs, lookups inside runs, keys that Qt parses and
// that no two commands share, a row for every toolbar button and menu command, icons that load.
#include "resources/commandtexts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QStandardPaths>
#include <QStringList>
#include <map>
#include <string>

#include "resources/commandids.h"
#include "resources/menus.h"
#include "resources/toolbar.h"
#include "resources/toolbaricons.h"

namespace {

int LastId(const tabCOMMANDTEXT& row)
{
    return row.lastId != 0 ? row.lastId : row.id;
}

QList<QKeySequence> ParseKeys(const char* keys)
{
    QList<QKeySequence> list;
    for (const QString& part : QString::fromUtf8(keys).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        list << QKeySequence(part.trimmed(), QKeySequence::PortableText);
    return list;
}

TEST(CommandTextsTest, RowsAreOrderedAndRunsDoNotOverlap)
{
    const auto rows = GetCommandTexts();
    ASSERT_FALSE(rows.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].id);
        EXPECT_TRUE(rows[i].lastId == 0 || rows[i].lastId > rows[i].id);
        if (i > 0) {
            EXPECT_GT(rows[i].id, LastId(rows[i - 1]));
        }
    }
}

TEST(CommandTextsTest, FindAnswersForEveryIdOfARun)
{
    for (const tabCOMMANDTEXT& row : GetCommandTexts())
        for (int id = row.id; id <= LastId(row); ++id)
            EXPECT_EQ(FindCommandText(id), &row) << id;
    struct {
        int first, last, count;
    } const runs[] = {{32821, 32836, 16}, {32838, 32853, 16}, {33000, 33050, 51}};
    for (const auto& run : runs) {
        const tabCOMMANDTEXT* row = FindCommandText(run.first);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(LastId(*row) - row->id + 1, run.count);
        EXPECT_EQ(FindCommandText(run.last), row);
    }
    for (const int unknown : {-1, 0, 1079, 32770, 32781, 32801, 32865, 32882, 32999, 33051, 57605, 57671, 99999})
        EXPECT_EQ(FindCommandText(unknown), nullptr) << unknown;
}

TEST(CommandTextsTest, EveryToolbarButtonAndMenuCommandHasARow)
{
    for (const int id : GetToolbarButtons())
        if (id != 0) {
            EXPECT_NE(FindCommandText(id), nullptr) << id;
        }
    for (const tabMENU& menu : GetMenus()) {
        if (menu.resource == 186)
            continue;  // the search dialog's own buttons
        for (const tabMENUITEM& item : menu.items)
            if (item.kind == EMenuItem::Command) {
                EXPECT_NE(FindCommandText(item.id), nullptr) << item.id;
            }
    }
}

TEST(CommandTextsTest, KeysParseAndNoTwoCommandsShareOne)
{
    std::map<QKeySequence, int> owners;
    for (const tabCOMMANDTEXT& row : GetCommandTexts()) {
        for (const char* keys : {row.keys, row.listKeys, row.cellKeys}) {
            const QString text = QString::fromUtf8(keys);
            const QList<QKeySequence> parsed = ParseKeys(keys);
            EXPECT_EQ(parsed.size(), text.split(QLatin1Char(';'), Qt::SkipEmptyParts).size()) << row.id;
            for (const QKeySequence& key : parsed) {
                SCOPED_TRACE(key.toString().toStdString());
                EXPECT_EQ(key.count(), 1) << row.id;
                EXPECT_NE(key[0].key(), Qt::Key_unknown) << row.id;
                // The file list's keys must not shadow a window key either.
                const auto [it, inserted] = owners.emplace(key, row.id);
                EXPECT_TRUE(inserted) << row.id << " and " << it->second;
            }
        }
    }
    // Enter and Delete belong to the file list alone.
    EXPECT_EQ(owners.at(QKeySequence(Qt::Key_Return)), kCmdOpenWithApp);
    EXPECT_EQ(owners.at(QKeySequence(Qt::Key_Delete)), kCmdDelete);
    EXPECT_STREQ(FindCommandText(kCmdOpenWithApp)->keys, "");
    EXPECT_STREQ(FindCommandText(kCmdDelete)->keys, "");
    // The cell's navigation keys are none of the window's.
    EXPECT_EQ(owners.at(QKeySequence(Qt::Key_PageUp)), kCmdZoomUp);
    EXPECT_EQ(owners.at(QKeySequence(Qt::Key_Home)), kCmdViewAll);
    EXPECT_EQ(owners.at(QKeySequence(Qt::Key_Left)), kCmdLeft);
}

// The key a main menu item shows after its tab is one of its command's keys.
TEST(CommandTextsTest, MenuKeyTextsMatchTheKeys)
{
    for (const int index : GetMainMenu()) {
        const tabMENU& top = GetMenus()[static_cast<size_t>(index)];
        for (const tabMENUITEM& item : top.items) {
            const QString text = QString::fromUtf8(item.text);
            if (item.kind != EMenuItem::Command || !text.contains(QLatin1Char('\t')))
                continue;
            SCOPED_TRACE(item.text);
            const QKeySequence shown(text.section(QLatin1Char('\t'), 1), QKeySequence::PortableText);
            const tabCOMMANDTEXT* row = FindCommandText(item.id);
            ASSERT_NE(row, nullptr);
            const QList<QKeySequence> keys = ParseKeys(row->keys) + ParseKeys(row->listKeys);
            EXPECT_TRUE(keys.contains(shown));
        }
    }
}

TEST(CommandTextsTest, VisibleToolbarButtonsHaveIcons)
{
    for (const int id : GetToolbarButtons()) {
        if (id == 0 || IsComboButton(id))
            continue;
        const tabCOMMANDTEXT* row = FindCommandText(id);
        ASSERT_NE(row, nullptr);
        EXPECT_STRNE(row->iconName, "") << id;
        // A button without a menu text shows its tooltip, so it needs one.
        if (!IsImageOnlyButton(id)) {
            EXPECT_TRUE(*row->menuText || *row->tooltip || *row->statusText) << id;
        }
    }
}

TEST(CommandTextsTest, BundledIconsLoad)
{
    InitToolbarIcons();
    int bundled = 0;
    for (const tabCOMMANDTEXT& row : GetCommandTexts()) {
        const QString name = QString::fromUtf8(row.iconName);
        if (!name.startsWith(QLatin1Char(':')))
            continue;
        ++bundled;
        SCOPED_TRACE(row.iconName);
        EXPECT_TRUE(name.startsWith(QStringLiteral(":/toolbar/")));
        EXPECT_TRUE(QFile::exists(name));
        EXPECT_FALSE(QIcon(name).isNull());
        EXPECT_EQ(QImage(name).size(), QSize(16, 16));
        const QString twice = name.chopped(4) + QStringLiteral("@2x.png");
        EXPECT_EQ(QImage(twice).size(), QSize(32, 32));
    }
    EXPECT_GT(bundled, 0);
}

// Every drawn source has its rendered pair in the resource, so an edited SVG is not forgotten.
TEST(CommandTextsTest, EverySourceImageIsBundled)
{
    InitToolbarIcons();
    const QStringList sources = QDir(QStringLiteral(ZUM_TOOLBAR_DIR)).entryList({QStringLiteral("*.svg")});
    ASSERT_FALSE(sources.isEmpty());
    for (const QString& svg : sources) {
        const QString base = QStringLiteral(":/toolbar/") + QFileInfo(svg).completeBaseName();
        EXPECT_TRUE(QFile::exists(base + QStringLiteral(".png"))) << svg.toStdString();
        EXPECT_TRUE(QFile::exists(base + QStringLiteral("@2x.png"))) << svg.toStdString();
    }
}

// Theme names must be ones the default theme really has as images Qt can read without plugins.
TEST(CommandTextsTest, ThemeIconsExistInAdwaita)
{
    const QDir adwaita(QStringLiteral("/usr/share/icons/Adwaita"));
    if (!adwaita.exists())
        GTEST_SKIP() << "the Adwaita icon theme is not installed";
    const QStringList sizes = adwaita.entryList({QStringLiteral("*x*")}, QDir::Dirs);
    // Platforms without a desktop theme (offscreen, a bare X server) search only Qt's own
    // resources, so the test names the system's icon folders and the theme itself.
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths()
                               + QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                           QStringLiteral("icons"), QStandardPaths::LocateDirectory));
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    for (const tabCOMMANDTEXT& row : GetCommandTexts()) {
        const QString name = QString::fromUtf8(row.iconName);
        if (name.isEmpty() || name.startsWith(QLatin1Char(':')))
            continue;
        SCOPED_TRACE(row.iconName);
        const QString file = name + QStringLiteral(".png");
        bool found = false;
        for (const QString& size : sizes) {
            const QDir sized(adwaita.filePath(size));
            for (const QString& context : sized.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                found = found || QFile::exists(sized.filePath(context + QLatin1Char('/') + file));
        }
        EXPECT_TRUE(found);
        EXPECT_FALSE(QIcon::fromTheme(name).isNull());
    }
}

}  // namespace
