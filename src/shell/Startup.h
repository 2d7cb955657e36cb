#pragma once
#include <functional>
#include <string>
#include <vector>

class TBackupFiles;

// The start of the program after its main window exists: every crash
// backup left by an earlier run is offered ("是否恢复上次非正常退出自动备份
// 的文件?"), whether or not files were named on the command line; then the
// named files are opened.
class TStartup {
public:
    // restore opens a backup as a document and says whether it could;
    // open opens a file of the command line.
    static void Run(TBackupFiles& backups, const std::vector<std::string>& files,
                    const std::function<bool(const std::string&)>& restore,
                    const std::function<void(const std::string&)>& open);

    // The files of a command line: every argument after the program's name.
    static std::vector<std::string> FilesOf(int argc, const char* const* argv);

    // A budget exchange table among the files of a start: an argument whose
    // file-name part is "tuvo-ziru.dbf" becomes the importer's table, and the
    // plan "网络图.prt" of the working folder takes its place in the list.
    struct TBudgetHandOver {
        std::vector<std::string> files;
        std::string budgetFile;   // empty when no exchange table was named
        std::string plan;         // the plan put in its place
    };
    static TBudgetHandOver HandOverBudgetTable(const std::vector<std::string>& files,
                                               const std::string& workingFolder);
};
