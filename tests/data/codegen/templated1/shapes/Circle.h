// Circle.h - C++, Medium markers
// Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME
#ifndef CIRCLE_H
#define CIRCLE_H
//#UBLK-BEG-HEADERH
//#UBLK-END-HEADERH


#include "Shape.h"
#include "Named.h"

namespace a {
namespace b {

class Circle : 
   public Shape,
   virtual private Named
{
//#UBLK-BEG-CLASSDEF kv:00000000-0000-0000-0000-000000000064
//#UBLK-END-CLASSDEF

 public:

   // METHOD=kv:00000000-0000-0000-0000-000000000068
   Circle(double r);

   // METHOD=kv:00000000-0000-0000-0000-00000000006a
   double area() const;


 protected:

 private:

   // attr=kv:00000000-0000-0000-0000-000000000067
   double m_radius;


 public:

   inline double get_radius() const { return m_radius; }  //+noeng

   inline void set_radius(double _val) { m_radius = _val; }  //+noeng

//#UBLK-BEG-CLASSMEMB kv:00000000-0000-0000-0000-000000000064
//#UBLK-END-CLASSMEMB
};

} // namespace b
} // namespace a

//#UBLK-BEG-GLOBALH
//#UBLK-END-GLOBALH

#endif // CIRCLE_H
