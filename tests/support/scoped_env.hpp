#pragma once
// Sets or unsets an environment variable for one test and puts it back: the
// programs' own scoped variable, under the tests' name.

#include "terminal/scoped_environment.hpp"

namespace kelto::test {

using ScopedEnv = kelto::terminal::ScopedEnvironment;

}  // namespace kelto::test
