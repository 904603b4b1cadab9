// Circle.cpp by tester
//#UBLK-BEG-HEADERC
//#UBLK-END-HEADERC

#include "Shape.h"
#include "Named.h"

#include "Circle.h"


namespace a {
namespace b {

Circle::Circle(double r)
 : m_radius(r)
//#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-000000000068
{
}
//#UBLK-END-METHOD

double Circle::area() const
//#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-00000000006a
{
   return 3.14 * m_radius * m_radius;
}
//#UBLK-END-METHOD

} // namespace b
} // namespace a

//#UBLK-BEG-GLOBALC
//#UBLK-END-GLOBALC

// end of Circle.cpp
