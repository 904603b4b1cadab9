// Shape.cpp by tester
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
{
   m_id = 0;
}

Shape::~Shape()
{
}


void Shape::draw(Canvas& canvas, double scale)
{ m_count++;
}

Shape* Shape::create()
{
   return 0;
}

} // namespace b
} // namespace a

// shape implementation end
// end of Shape.cpp
