Option Strict On
Option Explicit On

Imports System
Imports System.Collections.Generic
Imports System.Runtime.InteropServices

Namespace Drawing.Shapes

    ' The kinds of shape a drawing holds.
    Public Enum ShapeKind
        Circle = 1
        ' Squares and rectangles alike.
        Rectangle = 2
        Polygon
    End Enum

    Public Enum Flags As Byte
        None = 0
        Filled = 1
    End Enum

    ' Anything that can be drawn.
    Public Interface IDrawable
        Sub Draw(ByVal target As Object)
        Function Bounds() As Rectangle
        ReadOnly Property Name() As String
        Event Drawn(ByVal sender As Object, ByVal e As EventArgs)
    End Interface

    Public Interface IScalable(Of T As {Class, New})
        Function Scale(ByVal factor As Double) As T
    End Interface

    <Serializable()> _
    Public Structure Point
        Public X As Integer
        Public Y As Integer

        Public Sub New(ByVal x As Integer, ByVal y As Integer)
            Me.X = x
            Me.Y = y
        End Sub

        Public Shared Operator +(ByVal a As Point, ByVal b As Point) As Point
            Return New Point(a.X + b.X, a.Y + b.Y)
        End Operator
    End Structure

    ' The base of every shape.
    Public MustInherit Class Shape
        Implements IDrawable

        Protected Friend m_name As String = "shape"
        Private Shared s_count As Integer = 0, s_limit As Integer = 100
        Dim m_points() As Point
        Protected WithEvents m_timer As New Timer
        Public Const MaxSides As Integer = 64
        Private m_visible As Boolean = m_count < MaxSides
        Private m_tags As List(Of String) = New List(Of String)()
        Private m_hidden As Integer ''+noeng

        Public Event Drawn(ByVal sender As Object, ByVal e As EventArgs) Implements IDrawable.Drawn

        Public Delegate Function Compare(ByVal a As Shape, ByVal b As Shape) As Integer

        Public Sub New()
            s_count += 1
        End Sub

        Protected Overrides Sub Finalize()
            s_count -= 1
            MyBase.Finalize()
        End Sub

        Public MustOverride Sub Draw(ByVal target As Object) Implements IDrawable.Draw

        Public Overridable Function Bounds() As Rectangle Implements IDrawable.Bounds
            If m_points Is Nothing Then
                Return Nothing
            End If
            Return New Rectangle()
        End Function

        Public ReadOnly Property Name() As String Implements IDrawable.Name
            Get
                Return m_name
            End Get
        End Property

        Public Function Points() As Point()
            Return m_points
        End Function

        Public Function Find(Of T As Shape)(ByVal items As List(Of T), Optional ByVal start As Integer = 0) As T
            Return Nothing
        End Function

        Public Sub Hidden() ''+noeng
        End Sub

        Private Sub OnTick(ByVal sender As Object, ByVal e As EventArgs) Handles m_timer.Tick
            ' Redraw on every tick.
            Draw(Nothing)
        End Sub

        Public Sub AddAll(ByVal ParamArray shapes() As Shape)
        End Sub

    End Class

End Namespace
