// Shape.cpp by tester
//#UBLK-BEG-HEADERC
//#UBLK-END-HEADERC

// shape implementation text

#include "Canvas.h"

#include "Shape.h"

#include <cstdio>



namespace a {
namespace b {

using namespace std;
using std::string;



// Static members
int a::b::Shape::m_count = 0;


Shape::Shape()
 : m_name("shape")
//#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-000000000056
{
   m_id = 0;
}
//#UBLK-END-METHOD

Shape::~Shape()
//#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-000000000057
{
}
//#UBLK-END-METHOD

void Shape::draw(Canvas& canvas, double scale)
//#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-000000000059
{ m_count++;
}
//#UBLK-END-METHOD

Shape* Shape::create()
//#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-00000000005e
{
   return 0;
}
//#UBLK-END-METHOD

} // namespace b
} // namespace a

//#UBLK-BEG-GLOBALC
//#UBLK-END-GLOBALC

// shape implementation end
// end of Shape.cpp
