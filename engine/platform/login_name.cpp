/*
 * Takes the login name from the password entry of the real user id, or else from $USER. The name
 * goes through Text_ToCp1252 and is then cut to kLoginNameMaxBytes.
 */
#include "engine/platform/login_name.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/text.h"

std::string Sys_LoginNameFrom(const char* utf8) {
    if (!utf8) return {};
    std::string name = Text_ToCp1252(utf8);
    if (name.size() > kLoginNameMaxBytes) name.resize(kLoginNameMaxBytes);
    return name;
}

std::string Sys_LoginName() {
    // getpwuid_r keeps the lookup safe while other threads use the password database.
    passwd entry{};
    passwd* found = nullptr;
    char buffer[1024];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name &&
        found->pw_name[0])
        return Sys_LoginNameFrom(found->pw_name);
    // This is also reached when the entry does not fit the 1024-byte buffer.
    return Sys_LoginNameFrom(std::getenv("USER"));
}
