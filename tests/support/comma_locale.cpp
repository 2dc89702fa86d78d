// Test support: builds the comma-decimal locale under the build folder.
#include "comma_locale.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qvtest
{

const char* commaLocaleName()
{
    static const std::string name = []() -> std::string {
        namespace fs = std::filesystem;
        const fs::path root = fs::path(QV_BINARY_DIR) / "test_locales";
        const fs::path target = root / "qv_comma";
        std::error_code error;
        if (!fs::exists(target / "LC_NUMERIC")) {
            fs::create_directories(root, error);
            // Built beside and renamed, so parallel test processes never see half a locale.
            const fs::path scratch = root / ("build_" + std::to_string(::getpid()));
            const std::string command =
                "localedef -i de_DE -f ISO-8859-1 '" + scratch.string() + "' >/dev/null 2>&1";
            if (std::system(command.c_str()) == 0)
                fs::rename(scratch, target, error);
            fs::remove_all(scratch, error);
        }
        if (!fs::exists(target / "LC_NUMERIC"))
            return std::string();
        ::setenv("LOCPATH", root.c_str(), 1);
        return "qv_comma";
    }();
    return name.empty() ? nullptr : name.c_str();
}

}  // namespace qvtest
