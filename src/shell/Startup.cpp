/*
 * Starts the program after its main window exists: Run asks once about each crash backup left
 * over, restoring it or declining it, and then opens the command-line files that FilesOf
 * collected. HandOverBudgetTable swaps a named budget exchange table for the working folder's plan
 * file and records the table for import.
 */
#include "shell/Startup.h"

#include <filesystem>

#include "editing/Backupfiles.h"
#include "entry/Yusuandbf.h"
#include "platform/Messagebox.h"

void TStartup::Run(TBackupFiles& backups, const std::vector<std::string>& files,
                   const std::function<bool(const std::string&)>& restore,
                   const std::function<void(const std::string&)>& open)
{
    for (const std::string& backup : backups.Leftovers()) {
        const TMsgAnswer a = AskYesNo("是否恢复上次非正常退出自动备份的文件?", "退出");
        // A backup that is not restored, or cannot be, stays until the
        // program ends normally.
        if (a != TMsgAnswer::Yes || !restore(backup)) backups.Decline(backup);
    }
    for (const std::string& f : files) open(f);
}

std::vector<std::string> TStartup::FilesOf(int argc, const char* const* argv)
{
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i)
        if (argv[i] && *argv[i]) files.emplace_back(argv[i]);
    return files;
}

TStartup::TBudgetHandOver TStartup::HandOverBudgetTable(const std::vector<std::string>& files,
                                                        const std::string& workingFolder)
{
    TBudgetHandOver h;
    for (const std::string& f : files) {
        // Only the file-name part is compared, so the table matches in any folder.
        if (std::filesystem::path(f).filename() != TYusuanDbf::kExchangeFileName) {
            h.files.push_back(f);
            continue;
        }
        // When several exchange tables are named, the last one becomes budgetFile and the plan
        // path is added once for each of them.
        h.budgetFile = f;
        h.plan = (std::filesystem::path(workingFolder) / "网络图.prt").string();
        h.files.push_back(h.plan);
    }
    return h;
}
