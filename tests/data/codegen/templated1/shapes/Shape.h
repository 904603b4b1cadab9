// Shape.h - C++, Medium markers
// Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME
#ifndef SHAPE_H
#define SHAPE_H
//#UBLK-BEG-HEADERH
//#UBLK-END-HEADERH

// shape header text


#include <string>
#include <list>


class Global;

namespace a
{
namespace b
{
   class Canvas;
   class Pen;
}

}


namespace a { namespace b { class Canvas; } }

namespace a {
namespace b {

using namespace std;
using std::string;


/**
 * A drawable shape.
 * Keeps its name.
 */
class Shape
{
   friend class Canvas;

//#UBLK-BEG-CLASSDEF kv:00000000-0000-0000-0000-000000000051
//#UBLK-END-CLASSDEF

 public:


   class Cache
   {
   //#UBLK-BEG-CLASSDEF kv:00000000-0000-0000-0000-00000000005f
   //#UBLK-END-CLASSDEF

    public:

    protected:

    private:

      // attr=kv:00000000-0000-0000-0000-000000000060
      int m_hits;


    public:

      inline int get_hits() const { return m_hits; }  //+noeng

      inline void set_hits(int _val) { m_hits = _val; }  //+noeng

   //#UBLK-BEG-CLASSMEMB kv:00000000-0000-0000-0000-00000000005f
   //#UBLK-END-CLASSMEMB
   };


   typedef unsigned long Id;

   // METHOD=kv:00000000-0000-0000-0000-000000000056
   Shape();

   // METHOD=kv:00000000-0000-0000-0000-000000000057
   virtual ~Shape();

   // METHOD=kv:00000000-0000-0000-0000-000000000058
   virtual double area() const = 0;

   /**
    * Draws the shape.
    */
   // METHOD=kv:00000000-0000-0000-0000-000000000059
   virtual void draw(Canvas& canvas, double scale = 1.0);

   // METHOD=kv:00000000-0000-0000-0000-00000000005c
   inline int size() const;

   // METHOD=kv:00000000-0000-0000-0000-00000000005e
   static Shape* create();


 protected:

   // attr=kv:00000000-0000-0000-0000-000000000054
   const char* m_id;


 private:

   /**
    * The shown name.
    */
   // attr=kv:00000000-0000-0000-0000-000000000052
   std::string m_name;
   // attr=kv:00000000-0000-0000-0000-000000000053
   static int m_count; //= 0;
   // attr=kv:00000000-0000-0000-0000-000000000055
   char m_buf[16];


 public:

   inline std::string get_name() const { return m_name; }  //+noeng
   inline const char* get_id() const { return m_id; }  //+noeng

   inline void set_name(std::string _val) { m_name = _val; }  //+noeng

//#UBLK-BEG-CLASSMEMB kv:00000000-0000-0000-0000-000000000051
//#UBLK-END-CLASSMEMB
};

} // namespace b
} // namespace a

//#UBLK-BEG-GLOBALH
//#UBLK-END-GLOBALH

// shape global text

#endif // SHAPE_H
