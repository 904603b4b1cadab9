// Circle.cpp by tester
#include "Shape.h"
#include "Named.h"

#include "Circle.h"


namespace a {
namespace b {

Circle::Circle(double r)
 : m_radius(r)
{
}


double Circle::area() const
{
   return 3.14 * m_radius * m_radius;
}

} // namespace b
} // namespace a

// end of Circle.cpp
