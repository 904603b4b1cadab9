// Shape.java - Java, Full markers
// Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME
package geo;

import java.util.*;
import java.io.IOException;


//#UBLK-BEG-HEADER
//#UBLK-END-HEADER


// shape header text

// WARNING: This language does not support namespaces!

@SuppressWarnings("rawtypes")

/**
 * A drawable shape.
 * Keeps its corners.
 */
// shape condition
public strictfp class Shape extends Base
   implements Drawable
{
//#UBLK-BEG-CLASSDEF kv:00000000-0000-0000-0000-000000000061
//#UBLK-END-CLASSDEF


   private static class Cache
   {
   //#UBLK-BEG-CLASSDEF kv:00000000-0000-0000-0000-000000000071
   //#UBLK-END-CLASSDEF


      public class Entry
      {
      //#UBLK-BEG-CLASSDEF kv:00000000-0000-0000-0000-000000000074
      //#UBLK-END-CLASSDEF

         public String key()
         //#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-000000000075
         { return "k";
         }

         //#UBLK-END-METHOD


      //#UBLK-BEG-CLASSMEMB kv:00000000-0000-0000-0000-000000000074
      //#UBLK-END-CLASSMEMB
      }


      // attr=kv:00000000-0000-0000-0000-000000000073
      private int m_hits;

      public int get_hits() { return m_hits; }  //+noeng

      public void set_hits(int _val) { m_hits = _val; }  //+noeng

   //#UBLK-BEG-CLASSMEMB kv:00000000-0000-0000-0000-000000000071
   //#UBLK-END-CLASSMEMB
   }


   // asse=kv:00000000-0000-0000-0000-00000000007a aggregation=composite
   public Point m_origin = new Point();

   // asse=kv:00000000-0000-0000-0000-00000000007f
   public Vector<Point> m_points = new Vector<Point> ();

   // asse=kv:00000000-0000-0000-0000-000000000084 mult=0..4 aggregation=composite
   public Point[] m_corners = new Point[4];

   // asse=kv:00000000-0000-0000-0000-000000000089
   public Point m_thePoint;

   // asse=kv:00000000-0000-0000-0000-00000000008e mult=0..1 with=kv:00000000-0000-0000-0000-00000000008d
   public Shape m_next;

   // asse=kv:00000000-0000-0000-0000-00000000008d mult=0..1 with=kv:00000000-0000-0000-0000-00000000008e
   public Shape m_previous;

   // asse=kv:00000000-0000-0000-0000-000000000093 declared
   java.util.List<Point> m_path;


   public Shape()
   //#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-000000000065
   { 
   }
   //#UBLK-END-METHOD

   // No destructor in Java

   /**
    * The area in square units.
    */
   public double getArea()
   //#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-000000000067
   {
      return 0;
   }

   //#UBLK-END-METHOD

   public void draw()
   //#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-000000000068
   {
   }

   //#UBLK-END-METHOD

   public void load(String path) throws IOException
   //#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-000000000069
   {
      throw new IOException("no");
   }

   //#UBLK-END-METHOD

   public void scale(double _n1, double _n2)
   //#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-00000000006b
   { 
   }
   //#UBLK-END-METHOD

   public static <T> T first(java.util.List<T> items)
   //#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-00000000006e
   { return items.get(0);
   }

   //#UBLK-END-METHOD

   @Deprecated
   public final synchronized int size()
   //#UBLK-BEG-METHOD kv:00000000-0000-0000-0000-000000000070
   { return 0;
   }

   //#UBLK-END-METHOD


//#UBLK-BEG-CLASSMEMB kv:00000000-0000-0000-0000-000000000061
//#UBLK-END-CLASSMEMB
}

//#UBLK-BEG-GLOBAL
//#UBLK-END-GLOBAL

// shape global text
// end of Shape.java
