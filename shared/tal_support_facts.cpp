/*
 * Gathers the facts for a support report, taking each computer, user and processor value from its
 * environment variable and falling back to a system query for it.
 */
#include "tal_os.h"
#include "tal_support_report.h"
#include "tal_sys.h"
#include "tal_sysinfo.h"

namespace {

// The environment variable's value, or the system's own when it is missing or empty.
std::string EnvironmentOr(const char* name, std::string (*systemValue)()) {
    std::optional<std::string> value = tal_os::GetEnv(name);
    // An empty value counts as missing, so a variable set to nothing still gets the system's
    // value.
    return value && !value->empty() ? *value : systemValue();
}

} // namespace

SystemFacts CollectSystemFacts(const std::string& appVersion) {
    SystemFacts facts;
    std::time_t now = std::time(nullptr);
    // Both times come from one `now`, so they name the same instant; each result is copied at once
    // because localtime and gmtime may return the same static buffer.
    facts.localTime = *std::localtime(&now);
    facts.utcTime = *std::gmtime(&now);
    facts.appName = AppName();
    facts.appVersion = appVersion;
    facts.computerName = EnvironmentOr("COMPUTERNAME", tal_sysinfo::ComputerName);
    facts.userName = EnvironmentOr("USERNAME", tal_sysinfo::UserName);
    facts.osName = tal_sysinfo::OperatingSystemName();
    facts.numberOfProcessors = EnvironmentOr("NUMBER_OF_PROCESSORS", tal_sysinfo::ProcessorCount);
    facts.processorArchitecture =
        EnvironmentOr("PROCESSOR_ARCHITECTURE", tal_sysinfo::ProcessorArchitecture);
    facts.processorIdentifier =
        EnvironmentOr("PROCESSOR_IDENTIFIER", tal_sysinfo::ProcessorIdentifier);
    facts.processorLevel = EnvironmentOr("PROCESSOR_LEVEL", tal_sysinfo::ProcessorLevel);
    facts.processorRevision = EnvironmentOr("PROCESSOR_REVISION", tal_sysinfo::ProcessorRevision);
    facts.regional = tal_sysinfo::UserRegionalFormat();
    return facts;
}
