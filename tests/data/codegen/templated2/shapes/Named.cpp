// Named.cpp by tester
//#UBLK-BEG-HEADERC
//#UBLK-END-HEADERC

#include "Named.h"


namespace a {
namespace b {

} // namespace b
} // namespace a

//#UBLK-BEG-GLOBALC
//#UBLK-END-GLOBALC

// end of Named.cpp
