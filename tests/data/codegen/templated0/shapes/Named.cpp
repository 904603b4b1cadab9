// Named.cpp by tester
#include "Named.h"


namespace a {
namespace b {

} // namespace b
} // namespace a

// end of Named.cpp
