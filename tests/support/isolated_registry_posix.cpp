#include "isolated_env.h"

// The settings store keeps its files below XDG_CONFIG_HOME, which IsolateEnvironment
// already points at the test folder.

void IsolateRegistry() {}

void RemoveIsolatedRegistry() {}
