/*
 * Turns the arguments into one action, with a path to open or a one-line error. A first pass looks
 * only for help and version requests, and a second pass checks options and takes the path,
 * stopping at the first mistake. The bilingual usage text is a fixed literal kept beside the
 * options it describes.
 */
#include "app/windowarguments.h"

namespace {

// Starts from a fresh result, so a path accepted earlier is not carried into the error.
tagWINDOWARGUMENTS UsageError(std::string message)
{
    tagWINDOWARGUMENTS result;
    result.action = EWindowAction::UsageError;
    result.strError = std::move(message);
    return result;
}

}  // namespace

tagWINDOWARGUMENTS ParseWindowArguments(const std::vector<std::string>& arguments)
{
    // The two requests win wherever they stand before "--", so that they are answered even
    // among arguments meant for Qt.
    tagWINDOWARGUMENTS result;
    for (const std::string& argument : arguments) {
        if (argument == "--")
            break;
        if (argument == "--help" || argument == "-h") {
            result.action = EWindowAction::Help;
            return result;
        }
        if (argument == "--version") {
            result.action = EWindowAction::Version;
            return result;
        }
    }
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        // Only the first "--" is a marker. With "-- --" the second one becomes the path.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" has size 1 and passes as a path, while "-x" is refused.
        if (!optionsEnded && argument.size() > 1 && argument[0] == '-')
            return UsageError("unknown option: " + argument);
        // A non-empty strPath can mark "already given" because empty arguments are refused below.
        if (!result.strPath.empty())
            return UsageError("only one folder or file can be opened: " + argument);
        if (argument.empty())
            return UsageError("the folder or file name is empty");
        result.strPath = argument;
    }
    return result;
}

const char* GetWindowUsage()
{
    return "使い方: zumira6 [フォルダ|ファイル]\n"
           "usage: zumira6 [FOLDER|FILE]\n"
           "\n"
           "図面フォルダをウィンドウで開きます。ファイルを指定すると、そのフォルダを開いてファイルを選択します。\n"
           "指定しないときは前回のフォルダを開きます。\n"
           "Opens the window on FOLDER, or on the folder of FILE with FILE selected; without an\n"
           "argument, on the folder of the last run.\n"
           "\n"
           "  -h, --help     この説明 / this text\n"
           "  --version      バージョン / the version\n"
           "  --             以降の引数はファイル名 / what follows is a path, even if it begins with \"-\"\n"
           "\n"
           "Qt の引数 (-platform など) も使えます / Qt's own arguments (-platform and others) are accepted.\n"
           "マニュアル / manual: ヘルプ > 目次 (F1)\n";
}
