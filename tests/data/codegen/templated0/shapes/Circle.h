// Circle.h - C++, No markers
// Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME
#ifndef CIRCLE_H
#define CIRCLE_H

#include "Shape.h"
#include "Named.h"

namespace a {
namespace b {

class Circle : 
   public Shape,
   virtual private Named
{
 public:

   Circle(double r);

   double area() const;


 protected:

 private:

   double m_radius;


 public:

   inline double get_radius() const { return m_radius; }  //+noeng

   inline void set_radius(double _val) { m_radius = _val; }  //+noeng

};

} // namespace b
} // namespace a

#endif // CIRCLE_H
